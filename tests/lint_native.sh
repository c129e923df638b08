#!/usr/bin/env bash
# The native code's lint, as the test native_lint runs it: every tracked C++ file laid out as .clang-format
# says, and no clang-tidy finding (.clang-tidy) in src/.
#
#   tests/lint_native.sh SOURCE_DIR BUILD_DIR
#
# BUILD_DIR is a configured build (its compile_commands.json gives each file its flags, GTK's included).
# VYRE_LINT_JOBS sets how many clang-tidy processes run at once (default 2).
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 SOURCE_DIR BUILD_DIR" >&2
  exit 2
fi
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
jobs=${VYRE_LINT_JOBS:-2}
cd "$source_dir"

need() {
  command -v "$1" >/dev/null || { echo "native_lint: $1 is missing (./vyre setup installs it)" >&2; exit 1; }
}
need clang-format
need clang-tidy-16

format_failed=0
tidy_failed=0

# Layout. The C++ that CMake fills in (*.cpp.in, *.hpp.in) is checked as C++ too.
mapfile -t sources < <(git ls-files -- '*.cpp' '*.hpp' '*.h')
mapfile -t templates < <(git ls-files -- '*.cpp.in' '*.hpp.in')
clang-format --dry-run --Werror "${sources[@]}" || format_failed=1
for template in "${templates[@]}"; do
  if ! clang-format --dry-run --Werror --assume-filename="${template%.in}" < "$template"; then
    echo "native_lint: $template is not laid out as .clang-format says" >&2
    format_failed=1
  fi
done
[ $format_failed -eq 0 ] || echo "native_lint: run clang-format -i on the files above" >&2

# Findings. clang 16 compiles what GCC's <expected> needs but does not announce it in __cpp_concepts, so
# the macro is set as GCC sets it; clang 16 names C++23 c++2b.
tidy_args=(-extra-arg=-std=c++2b -extra-arg=-U__cpp_concepts -extra-arg=-D__cpp_concepts=202002L)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if command -v run-clang-tidy-16 >/dev/null; then
  src_pattern="^$(printf '%s' "$source_dir/src/" | sed 's/[][\.*^$+?(){}|]/\\&/g')"
  run-clang-tidy-16 -p "$build_dir" -j "$jobs" -quiet -clang-tidy-binary "$(command -v clang-tidy-16)" \
    "${tidy_args[@]}" "$src_pattern" > "$log" 2>&1 || tidy_failed=1
else
  python3 -c 'import json, sys
for entry in json.load(open(sys.argv[1] + "/compile_commands.json")):
    if entry["file"].startswith(sys.argv[2] + "/src/"):
        print(entry["file"])' "$build_dir" "$source_dir" |
    xargs -r -P "$jobs" -n 4 clang-tidy-16 -p "$build_dir" -quiet "${tidy_args[@]}" > "$log" 2>&1 || tidy_failed=1
fi
if [ $tidy_failed -ne 0 ]; then
  grep -Ev '^[0-9]+ warnings? generated\.$|^clang-tidy-16 ' "$log" >&2 || true
fi

[ $format_failed -eq 0 ] && [ $tidy_failed -eq 0 ] || exit 1
echo "native_lint: ${#sources[@]} C++ files laid out as .clang-format says; no clang-tidy finding in src/"
