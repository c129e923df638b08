# Reads the loopback ports of the development stand-ins from the one file that the driver script and the
# stand-ins read too, and exposes each as a CMake variable of the same name.
set(VYRE_PORTS_FILE "${CMAKE_SOURCE_DIR}/devservices/ports.env")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VYRE_PORTS_FILE}")
file(STRINGS "${VYRE_PORTS_FILE}" _vyre_port_lines REGEX "^[A-Z_]+=[0-9]+$")
foreach(_line IN LISTS _vyre_port_lines)
  string(REGEX MATCH "^([A-Z_]+)=([0-9]+)$" _ "${_line}")
  set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()
foreach(_required VYRE_DEV_API_PORT VYRE_DEV_DOWNLOAD_PORT VYRE_DEV_SIGNIN_PORT VYRE_DEV_OPENROUTER_PORT)
  if(NOT DEFINED ${_required})
    message(FATAL_ERROR "${VYRE_PORTS_FILE} does not define ${_required}")
  endif()
endforeach()
