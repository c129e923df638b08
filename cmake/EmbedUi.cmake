# Builds the interface with npm and compiles its output into a compressed GResource bundle, so the program
# carries the whole interface and needs no files beside it.

find_program(GLIB_COMPILE_RESOURCES glib-compile-resources REQUIRED)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)

set(VYRE_UI_DIR "${CMAKE_SOURCE_DIR}/ui")
set(VYRE_BENCH_REPORT_URL "" CACHE STRING "Benchmark builds: where the interface reports its first paint")
set(VYRE_UI_OUT "${CMAKE_BINARY_DIR}/ui-dist")
set(VYRE_UI_RESOURCES_C "${CMAKE_BINARY_DIR}/generated/ui_resources.c")

file(GLOB_RECURSE _vyre_ui_sources CONFIGURE_DEPENDS
  "${VYRE_UI_DIR}/src/*" "${VYRE_UI_DIR}/public/*")
list(FILTER _vyre_ui_sources EXCLUDE REGEX "\\.test\\.tsx?$")
list(APPEND _vyre_ui_sources
  "${VYRE_UI_DIR}/index.html" "${VYRE_UI_DIR}/vite.config.ts" "${VYRE_UI_DIR}/alertSound.ts"
  "${VYRE_UI_DIR}/contentSecurityPolicy.ts"
  "${VYRE_UI_DIR}/tsconfig.json")

add_custom_command(
  OUTPUT "${VYRE_UI_DIR}/node_modules/.package-lock.json"
  COMMAND "${NPM_EXECUTABLE}" ci --no-audit --no-fund --loglevel=error
  DEPENDS "${VYRE_UI_DIR}/package-lock.json"
  WORKING_DIRECTORY "${VYRE_UI_DIR}"
  COMMENT "Installing the interface's npm packages"
  VERBATIM)

add_custom_command(
  OUTPUT "${VYRE_UI_RESOURCES_C}"
  COMMAND "${CMAKE_COMMAND}" -E env
          "VYRE_UI_OUT_DIR=${VYRE_UI_OUT}"
          "VITE_API_URL=${VYRE_EFFECTIVE_UI_FALLBACK_API_URL}"
          "VITE_SIGNIN_BASE=${VYRE_EFFECTIVE_SIGNIN_BASE}"
          "VITE_OPENROUTER_BASE=${VYRE_EFFECTIVE_OPENROUTER_BASE}"
          "VITE_DOWNLOAD_BASE=${VYRE_EFFECTIVE_DOWNLOAD_BASE}"
          "VITE_BENCH_REPORT_URL=${VYRE_BENCH_REPORT_URL}"
          "${NPM_EXECUTABLE}" run --silent build
  COMMAND "${CMAKE_COMMAND}" -DUI_DIR=${VYRE_UI_OUT} -DOUTPUT=${CMAKE_BINARY_DIR}/generated/ui.gresource.xml
          -P "${CMAKE_SOURCE_DIR}/cmake/WriteUiResourceList.cmake"
  COMMAND "${GLIB_COMPILE_RESOURCES}" --sourcedir=${VYRE_UI_OUT} --generate-source --manual-register --c-name=vyre_ui
          --target=${VYRE_UI_RESOURCES_C} ${CMAKE_BINARY_DIR}/generated/ui.gresource.xml
  DEPENDS ${_vyre_ui_sources} "${VYRE_UI_DIR}/node_modules/.package-lock.json"
          "${CMAKE_SOURCE_DIR}/cmake/WriteUiResourceList.cmake"
  WORKING_DIRECTORY "${VYRE_UI_DIR}"
  COMMENT "Building the interface and embedding it"
  VERBATIM)

add_library(vyre_ui_resources STATIC "${VYRE_UI_RESOURCES_C}")
target_link_libraries(vyre_ui_resources PUBLIC PkgConfig::GIO)
