#!/usr/bin/env bash
# The layers hold for calls too, not only for includes: no object of a library calls a function or uses
# a variable that only a library above it defines (a declaration written by hand, without the header,
# would link as long as the program pulls the upper library in).
# Usage: check_link_layers.sh GAME_LIB DIALOGS_LIB SCREENS_LIB TOP_LIB
set -u
names=(game GuiInterfaces screens shelltop)
libs=("$@")
[ "${#libs[@]}" = 4 ] || { echo "usage: $0 GAME DIALOGS SCREENS TOP" >&2; exit 2; }
failures=0
for ((i = 0; i < 3; i++)); do
  upper=$(for ((j = i + 1; j < 4; j++)); do nm --defined-only "${libs[$j]}" | awk '$2 ~ /^[TBDR]$/ {print $3}'; done | sort -u)
  used=$(nm --undefined-only "${libs[$i]}" | awk '{print $2}' | sort -u)
  found=$(comm -12 <(echo "$upper") <(echo "$used"))
  if [ -n "$found" ]; then
    echo "FAIL: ${names[$i]} uses what only a library above it defines:"
    echo "$found" | c++filt | sed 's/^/  /'
    failures=1
  fi
done
[ "$failures" = 0 ] && echo "link layers: no library calls upward"
exit "$failures"
