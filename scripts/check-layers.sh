#!/usr/bin/env bash
# Checks that includes run downward only, and that each folder's CMake link list names exactly the
# folders its sources include. Layers, bottom to top:
#   platform, engine, datalayer, services, hudlib, shell (core), the game's state and rules (scene, game),
#   the dialogs (GuiInterfaces), the screens (screens), shelltop.
# The host and the run-time modules stand apart: they see engine/ and platform/ only.
# Usage: check-layers.sh [ROOT]   (ROOT defaults to the project root). Exits 1 on any fault.
set -euo pipefail
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root"

declare -A rank=([platform]=0 [engine]=1 [datalayer]=2 [services]=3 [hudlib]=4 [shell]=5
                 [scene]=6 [game]=6 [GuiInterfaces]=7 [screens]=8 [shelltop]=9)
declare -A target=([platform]=zor_platform [engine]=zor_engine [datalayer]=zor_datalayer_api
                   [services]=zor_services [hudlib]=zor_hudlib [shell]=zor_shell [scene]=zor_scene
                   [game]=zor_game [GuiInterfaces]=zor_GuiInterfaces [screens]=zor_screens [shelltop]=zor_shelltop)
declare -A apart=([host]=1 [modules]=1)

faults=0
fault() { echo "check-layers: $*" >&2; faults=$((faults + 1)); }

for folder in "${!rank[@]}" "${!apart[@]}"; do
  [ -d "$folder" ] || continue
  declare -A used=()
  while IFS=: read -r file line text; do
    inc=${text#*\"}; inc=${inc%%/*}
    [ "$inc" = "$folder" ] && continue
    if [ -n "${apart[$folder]:-}" ]; then
      case "$inc" in engine|platform) used[$inc]=1 ;; *) fault "$file:$line: $folder/ sees only engine/ and platform/, not $inc/" ;; esac
      continue
    fi
    if [ -n "${rank[$inc]:-}" ]; then
      if [ "${rank[$inc]}" -gt "${rank[$folder]}" ]; then
        fault "$file:$line: $folder/ includes $inc/, which lies above it"
      fi
      used[$inc]=1
    elif [ -n "${apart[$inc]:-}" ]; then
      fault "$file:$line: $folder/ includes $inc/, which stands apart"
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[A-Za-z0-9_]+/' "$folder" \
             --include='*.cpp' --include='*.h' --include='*.hpp' --include='*.c' 2>/dev/null || true)

  # The link list: the zor_ targets of the folder's own CMakeLists.txt (datalayer and the stand-apart
  # folders are not checked: they build shared libraries and programs of their own).
  if [ -n "${rank[$folder]:-}" ] && [ "$folder" != datalayer ] && [ -f "$folder/CMakeLists.txt" ]; then
    listed=$(grep -oE '\bzor_[A-Za-z0-9_]+' "$folder/CMakeLists.txt" | grep -vE '^zor_(library|test|fparser|freeimage|tolua)$' \
             | grep -vx "${target[$folder]}" | sort -u || true)
    wanted=$(for f in "${!used[@]}"; do echo "${target[$f]}"; done | sort -u)
    if [ "$listed" != "$wanted" ]; then
      fault "$folder/CMakeLists.txt links [$(echo $listed)] but its sources include [$(echo $wanted)]"
    fi
  fi
  unset used
done

if [ "$faults" -gt 0 ]; then
  echo "check-layers: $faults fault(s)" >&2
  exit 1
fi
echo "check-layers: every include runs downward"
