# What `cmake --install` lays out and what CPack packs into the Debian package vyre-desktop: the two
# programs, the desktop entry that claims vyre:// addresses, the icon theme the build renders, the AppStream
# description, the manual pages and the maintainer scripts that refresh the desktop's caches. The package's
# dependencies come from the programs themselves (dpkg-shlibdeps). The icons are those cmake/Icons.cmake
# renders into <build>/icons/hicolor.
#
# The program finds nothing through paths of the build tree: the interface and the icons are compiled into
# it, and the API service is installed by the setup wizard (start_api says so when its sources are not there).

set(VYRE_PACKAGE_NAME "vyre-desktop")
set(VYRE_APP_ID "com.quenlorvyre.vyre")
set(_packaging "${CMAKE_SOURCE_DIR}/packaging")
set(_staged "${CMAKE_BINARY_DIR}/packaging")
set(_docdir "${CMAKE_INSTALL_DATADIR}/doc/${VYRE_PACKAGE_NAME}")

# The package lays everything out under /usr, whatever prefix this build tree installs to.
set(VYRE_PACKAGE_PREFIX "/usr")
set(VYRE_BINARY "${VYRE_PACKAGE_PREFIX}/${CMAKE_INSTALL_BINDIR}/vyre")
configure_file("${_packaging}/${VYRE_APP_ID}.desktop.in" "${_staged}/${VYRE_APP_ID}.desktop" @ONLY)
configure_file("${_packaging}/${VYRE_APP_ID}.metainfo.xml.in" "${_staged}/${VYRE_APP_ID}.metainfo.xml" @ONLY)
set(VYRE_APPLICATIONS_DIR "${VYRE_PACKAGE_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications")
set(VYRE_HICOLOR_DIR "${VYRE_PACKAGE_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor")
configure_file("${_packaging}/debian/postinst.in" "${_staged}/debian/postinst" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
configure_file("${_packaging}/debian/postrm.in" "${_staged}/debian/postrm" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Manual pages and the changelog, compressed the way Debian ships them (gzip -9n: no name, no time stamp).
find_program(GZIP gzip REQUIRED)
set(_compressed)
foreach(_source vyre.1 vyrectl.1 changelog)
  configure_file("${_packaging}/${_source}.in" "${_staged}/${_source}" @ONLY)
  add_custom_command(
    OUTPUT "${_staged}/${_source}.gz"
    COMMAND "${GZIP}" -9nkf "${_staged}/${_source}"
    DEPENDS "${_staged}/${_source}"
    VERBATIM)
  list(APPEND _compressed "${_staged}/${_source}.gz")
endforeach()
add_custom_target(vyre_packaging_files ALL DEPENDS ${_compressed})

install(TARGETS vyre vyrectl RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${_staged}/${VYRE_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_staged}/${VYRE_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${CMAKE_BINARY_DIR}/icons/hicolor/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${_staged}/vyre.1.gz" "${_staged}/vyrectl.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${_packaging}/copyright" "${_staged}/changelog.gz" DESTINATION "${_docdir}")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "${VYRE_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Quenlor Vyre")
set(CPACK_PACKAGE_CONTACT "Quenlor Vyre developers <developers@quenlorvyre.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "control centre for AI coding agents")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quenlor Vyre installs, checks and drives the API service that runs AI coding
agents, on this machine or on a remote one reached over SSH, and shows their
sessions and handoffs in one command centre.
.
This package holds the desktop program (GTK 4 and WebKitGTK), the vyrectl
command-line tool and the handler of vyre:// addresses that the sign-in
website sends back.")
set(CPACK_PACKAGING_INSTALL_PREFIX "${VYRE_PACKAGE_PREFIX}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quenlorvyre.com")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program runs rather than links: the SSH client of remote installs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "openssh-client")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${_staged}/debian/postinst;${_staged}/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE "xz")
set(CPACK_STRIP_FILES ON)
include(CPack)
