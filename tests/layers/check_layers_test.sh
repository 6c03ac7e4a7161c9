#!/usr/bin/env bash
# Runs scripts/check-layers.sh on the project, then on small planted trees, each of which must fail
# with its own line.
set -u
project=$1
scratch=$2
check="$project/scripts/check-layers.sh"
failures=0

bash "$check" "$project" >/dev/null 2>&1 || { echo "FAIL: the project tree does not pass"; bash "$check" "$project"; failures=1; }

# plant <case name> <expected text> <file>=<content> ...
plant() {
  local name=$1 expected=$2; shift 2
  local tree="$scratch/$name"
  rm -rf "$tree"; mkdir -p "$tree"
  for spec in "$@"; do
    mkdir -p "$tree/$(dirname "${spec%%=*}")"
    printf '%s\n' "${spec#*=}" > "$tree/${spec%%=*}"
  done
  local out
  if out=$(bash "$check" "$tree" 2>&1); then
    echo "FAIL: $name passed"; failures=1
  elif ! grep -qF "$expected" <<<"$out"; then
    echo "FAIL: $name: expected '$expected' in:"; echo "$out"; failures=1
  fi
}

plant upward-include "services/a.cpp:1: services/ includes shell/, which lies above it" \
  'services/a.cpp=#include "shell/DataLayer.h"'
plant feature-to-top "scene/b.h:2: scene/ includes shelltop/, which lies above it" \
  'scene/b.h=#pragma once
#include "shelltop/CZorClientShell.h"'
plant game-to-dialog "game/items/d.cpp:1: game/ includes GuiInterfaces/, which lies above it" \
  'game/items/d.cpp=#include "GuiInterfaces/items/DlgPackage.h"'
plant dialog-to-screen "GuiInterfaces/maps/e.cpp:1: GuiInterfaces/ includes screens/, which lies above it" \
  'GuiInterfaces/maps/e.cpp=#include "screens/ScreenWorld.h"'
plant screen-to-top "screens/f.cpp:1: screens/ includes shelltop/, which lies above it" \
  'screens/f.cpp=#include "shelltop/CZorClientShell.h"'
plant host-sees-module "host/h.cpp:1: host/ sees only engine/ and platform/, not shell/" \
  'host/h.cpp=#include "shell/DataLayer.h"'
plant link-list-above "shell/CMakeLists.txt links [zor_scene] but its sources include []" \
  'shell/CMakeLists.txt=zor_library(zor_shell LIBS zor_scene)'
plant link-list-missing "game/CMakeLists.txt links [] but its sources include [zor_hudlib]" \
  'game/CMakeLists.txt=zor_library(zor_game)' 'game/c.cpp=#include "hudlib/HUDWindow.h"'

[ "$failures" = 0 ] && echo "layer check: all cases behave"
exit "$failures"
