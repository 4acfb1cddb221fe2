#!/usr/bin/env bash
# Checks that the program's libraries stand on each other in one order: a source file includes
# headers of its own library and of earlier ones, never of a later one. The order, earliest
# first (each folder is one library, or a few that its CMakeLists.txt builds in this order):
layers=(
  driver
  platform/paint
  platform/window
  platform/core
  platform/controls
  platform/access
  components/jpeg
  components/jumpers
  components/board
  components/support
  app
)
# The developer tools (tools/) stand beside the program, not in its order: a tool links none of
# the program's libraries and includes, of the program's sources, only the header-only ones named
# here (which caps each setting needs, for the photograph's generator).
tool_includes=(
  app/JumperCapMap.h
)
# Usage: scripts/check-layering.sh [source root]   Prints every include that points up, and every
# include of the program's from a tool that is not named above; fails then.
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

rank_of() { # the index of the layer a path lies in, or nothing
    local i
    for i in "${!layers[@]}"; do
        case "$1" in "${layers[$i]}"/*) echo "$i"; return ;; esac
    done
}

status=0
checked=0
for i in "${!layers[@]}"; do
    [ -d "${layers[$i]}" ] || { echo "check-layering: ${layers[$i]} is missing" >&2; exit 2; }
    while IFS=: read -r file line header; do
        r=$(rank_of "$header")
        if [ -n "$r" ] && [ "$r" -gt "$i" ]; then
            echo "$file:$line: ${layers[$i]} includes $header, of the later ${layers[$r]}"
            status=1
        fi
    done < <(grep -rnoE --include='*.h' --include='*.cpp' '^#include "[^"]+"' "${layers[$i]}" |
        sed -E 's/#include "([^"]+)"/\1/')
    checked=$((checked + 1))
done

for header in "${tool_includes[@]}"; do
    [ -f "$header" ] || { echo "check-layering: $header, named for the tools, is missing" >&2; exit 2; }
done
[ -d tools ] || { echo "check-layering: tools is missing" >&2; exit 2; }
while IFS=: read -r file line header; do
    [ -n "$(rank_of "$header")" ] || continue
    case " ${tool_includes[*]} " in
        *" $header "*) ;;
        *)
            echo "$file:$line: the tool includes $header, which tools/ may not (see tool_includes)"
            status=1
            ;;
    esac
done < <(grep -rnoE --include='*.h' --include='*.cpp' '^#include "[^"]+"' tools |
    sed -E 's/#include "([^"]+)"/\1/')
[ "$status" -eq 0 ] &&
    echo "check-layering: ${checked} layers, no include points to a later one; tools/ includes of the program only ${tool_includes[*]}"
exit "$status"
