#!/usr/bin/env bash
# Every function of the client that a module calls must be exported by the program: a
# module that cannot be loaded takes its feature away without a word.
# Usage: module_symbols.sh PROGRAM MODULE...
set -euo pipefail
program=$1
shift
exported=$(nm -D --defined-only "$program" | awk '{print $3}' | sort -u)
missing=0
for module in "$@"; do
  for symbol in $(nm -D --undefined-only "$module" | awk '{print $2}' | grep tavlo || true); do
    if ! grep -qxF "$symbol" <<<"$exported"; then
      echo "$(basename "$module") needs $(c++filt "$symbol"), which $(basename "$program") does not export"
      missing=1
    fi
  done
done
exit $missing
