#!/usr/bin/env bash
# Checks that the build compiles every file of src/ against its folder's include root only:
# no compile line of a client file names src/ (or a folder above it) as an include path, and
# each names the root of its layer (build/src/layer_roots/<folder>; the advert helper
# program's is platform's). main.cpp, above every layer, is the one file that sees src/.
# Usage: include_roots.sh <compile_commands.json> <src dir> <layer roots dir>
set -euo pipefail
commands=$1 src=$(cd "$2" && pwd) roots=$(cd "$3" && pwd)
declare -A rootOf=([advert]=platform)

bad=0 seen=0
while IFS= read -r line; do
  file=${line##* -c }
  file=${file%\",}
  file=${file%\"}
  case $file in "$src"/*) ;; *) continue ;; esac
  rel=${file#"$src"/}
  [ "$rel" = main.cpp ] && continue
  seen=$((seen + 1))
  folder=${rel%%/*}
  want=$roots/${rootOf[$folder]:-$folder}
  own=0
  for arg in $line; do
    case $arg in -I*) dir=${arg#-I} ;; *) continue ;; esac
    [ "$dir" = "$want" ] && own=1
    case "$src/" in "$dir"/* | "$dir"//*) echo "$rel: sees $dir"; bad=1 ;; esac
  done
  [ "$own" = 1 ] || { echo "$rel: not compiled against $want"; bad=1; }
done < <(grep '"command":' "$commands")
[ "$seen" -gt 0 ] || { echo "no file of $src in $commands"; exit 1; }
exit "$bad"
