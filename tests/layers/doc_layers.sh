#!/usr/bin/env bash
# Checks that the architecture page's table of layers names the folders of src/layers.txt, the
# order the build and scripts/include_pairs read, in the same order.
# Usage: doc_layers.sh <layers.txt> <architecture.md>
set -euo pipefail
want=$(grep -E '^[a-z]' "$1")
got=$(awk '/^## Layers/ { on = 1; next } /^## / { on = 0 } on' "$2" |
  sed -nE 's#^\|[[:space:]]*`([a-z_]+)/`[[:space:]]*\|.*#\1#p')
[ "$want" = "$got" ] && exit 0
echo "the layers of $2 differ from $1:"
diff <(echo "$want") <(echo "$got") || true
exit 1
