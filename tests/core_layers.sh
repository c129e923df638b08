#!/usr/bin/env bash
# Checks that each layer of the core calls only the layers below it: no symbol that a layer's library leaves
# undefined may be one that a layer above it (or beside it) defines. Run by the test core_layers as
#
#   tests/core_layers.sh NAME=LIBRARY[:LOWER,LOWER...] ...
#
# with every layer named once, e.g. runtime=libvyre_runtime.a:support.
set -euo pipefail

declare -A library lower
for layer in "$@"; do
  name=${layer%%=*}
  rest=${layer#*=}
  library[$name]=${rest%%:*}
  lower[$name]=""
  if [[ $rest == *:* ]]; then lower[$name]=${rest#*:}; fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for name in "${!library[@]}"; do
  # Strong definitions only: inline functions and templates are defined (weakly) wherever they are used.
  nm -g --defined-only "${library[$name]}" | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u > "$scratch/$name.defined"
  nm -g --undefined-only "${library[$name]}" | awk '{ print $NF }' | sort -u |
    comm -23 - "$scratch/$name.defined" > "$scratch/$name.undefined"
done

failed=0
for name in "${!library[@]}"; do
  for other in "${!library[@]}"; do
    [ "$other" = "$name" ] && continue
    case ",${lower[$name]}," in *",$other,"*) continue ;; esac
    upward=$(comm -12 "$scratch/$name.undefined" "$scratch/$other.defined")
    if [ -n "$upward" ]; then
      echo "core_layers: $name calls into $other, which is not below it:" >&2
      c++filt <<< "$upward" | sed 's/^/  /' >&2
      failed=1
    fi
  done
done
[ $failed -eq 0 ] && echo "core_layers: ${#library[@]} layers, each calling only the layers below it"
exit $failed
