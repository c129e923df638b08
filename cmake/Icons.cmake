# Renders the program's icon (one SVG of our own) into the sizes a desktop asks for, laid out as a hicolor icon
# theme in the build tree, and compiles them into a GResource bundle that the window reads its icon from. The
# same folder is what a package installs under /usr/share/icons/hicolor.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(VYRE_ICON_NAME "com.quenlorvyre.vyre")
set(VYRE_ICON_SVG "${CMAKE_SOURCE_DIR}/packaging/icons/${VYRE_ICON_NAME}.svg")
set(VYRE_ICON_THEME_DIR "${CMAKE_BINARY_DIR}/icons/hicolor")
set(VYRE_ICON_SIZES 16 24 32 48 64 128 256 512)

set(_icon_files "scalable/apps/${VYRE_ICON_NAME}.svg")
set(_icon_outputs "${VYRE_ICON_THEME_DIR}/scalable/apps/${VYRE_ICON_NAME}.svg")
add_custom_command(
  OUTPUT "${VYRE_ICON_THEME_DIR}/scalable/apps/${VYRE_ICON_NAME}.svg"
  COMMAND "${CMAKE_COMMAND}" -E copy "${VYRE_ICON_SVG}" "${VYRE_ICON_THEME_DIR}/scalable/apps/${VYRE_ICON_NAME}.svg"
  DEPENDS "${VYRE_ICON_SVG}"
  VERBATIM)
foreach(_size ${VYRE_ICON_SIZES})
  set(_file "${_size}x${_size}/apps/${VYRE_ICON_NAME}.png")
  add_custom_command(
    OUTPUT "${VYRE_ICON_THEME_DIR}/${_file}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${VYRE_ICON_THEME_DIR}/${_size}x${_size}/apps"
    COMMAND "${RSVG_CONVERT}" --width=${_size} --height=${_size} --output "${VYRE_ICON_THEME_DIR}/${_file}"
            "${VYRE_ICON_SVG}"
    DEPENDS "${VYRE_ICON_SVG}"
    VERBATIM)
  list(APPEND _icon_files "${_file}")
  list(APPEND _icon_outputs "${VYRE_ICON_THEME_DIR}/${_file}")
endforeach()

set(_icons_xml "${CMAKE_BINARY_DIR}/generated/icons.gresource.xml")
list(TRANSFORM _icon_files PREPEND "    <file>")
list(TRANSFORM _icon_files APPEND "</file>")
list(JOIN _icon_files "\n" _icon_file_lines)
file(CONFIGURE OUTPUT "${_icons_xml}" CONTENT "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<gresources>
  <gresource prefix=\"/com/quenlorvyre/vyre/icons\">
${_icon_file_lines}
  </gresource>
</gresources>
")

set(VYRE_ICONS_RESOURCES_C "${CMAKE_BINARY_DIR}/generated/icons_resources.c")
add_custom_command(
  OUTPUT "${VYRE_ICONS_RESOURCES_C}"
  COMMAND "${GLIB_COMPILE_RESOURCES}" --sourcedir=${VYRE_ICON_THEME_DIR} --generate-source --manual-register
          --c-name=vyre_icons --target=${VYRE_ICONS_RESOURCES_C} ${_icons_xml}
  DEPENDS ${_icon_outputs} "${_icons_xml}"
  VERBATIM)
