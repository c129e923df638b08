# Writes the GResource description of every file of the built interface, each compressed, under the prefix
# from which the shell serves them.
file(GLOB_RECURSE _files RELATIVE "${UI_DIR}" "${UI_DIR}/*")
list(SORT _files)
set(_xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n  <gresource prefix=\"/com/quenlorvyre/vyre/ui\">\n")
foreach(_file IN LISTS _files)
  string(REPLACE "&" "&amp;" _escaped "${_file}")
  string(REPLACE "<" "&lt;" _escaped "${_escaped}")
  string(APPEND _xml "    <file compressed=\"true\">${_escaped}</file>\n")
endforeach()
string(APPEND _xml "  </gresource>\n</gresources>\n")
file(WRITE "${OUTPUT}" "${_xml}")
