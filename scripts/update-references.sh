#!/usr/bin/env bash
# Re-renders the visual test references (tests/visual/reference/<scenario>/) of the named scenarios, or of
# every scenario under sample/client/scenarios and every picture the in-process tests save
# (tests/visual/reference/pictures/) when none is named; "pictures" names the in-process tests' pictures. Do it on purpose only: look at the
# difference images the failing test wrote (build/test/visual/<scenario>/*.diff.png) first, and at the new
# references before committing them. Uses the test build (build/test, or $ZOR_BUILD).
#   scripts/update-references.sh [SCENARIO... | pictures]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZOR_BUILD:-build/test}

# The in-process tests that save pictures: program and test filter.
picture_tests=(
  "test_shell:ItemTooltipShow.*:RichEditBoxShow.*:RichTextShow.*:SlotShow.*"
  "test_hud:ListsTreesShow.*:SimpleControlsShow.*"
  "test_shell:DialogDrawTest.*"
  "test_shell:InputBoxDrawTest.*"
  "test_shell:PVPContestTest.FirstShowing*:PVPContestTest.ScoreBox*:GangBattleRowTest.BattleRowsShowTheirState:GangBattleRowTest.RollingDigitsPicture"
  "test_shell:ModelPictureTest.AFixtureDialogShowsItsSpawnedModel"
  "test_shell:RewardDialogsTest.RankRewardPageShowsTheNpcsPage"
)

filter=
pictures=0
[ $# -gt 0 ] || pictures=1
for scenario in "$@"; do
  if [ "$scenario" = pictures ]; then
    pictures=1
    continue
  fi
  scenario=${scenario%.txt}
  scenario=${scenario##*/}
  if [ ! -f "sample/client/scenarios/$scenario.txt" ]; then
    echo "update-references: no scenario sample/client/scenarios/$scenario.txt" >&2
    exit 2
  fi
  # The test's name for a scenario: every character but letters and digits becomes '_'.
  filter+="${filter:+:}Scenarios/ScenarioScreens.MatchTheirReferences/${scenario//[^A-Za-z0-9]/_}"
done
[ -n "$filter" ] || [ $# -gt 0 ] || filter='Scenarios/ScenarioScreens.MatchTheirReferences/*'

bash scripts/setup.sh
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOR_SANITIZE=ON -DZOR_TESTS=ON >/dev/null
fi
if [ -n "$filter" ]; then
  cmake --build "$build" -j "$(nproc)" --target test_visual zor_client_module
  ZOR_UPDATE_REFERENCES=1 "$build/bin/test_visual" --gtest_filter="$filter" --gtest_brief=1
  # The same scenarios again, against what was just written.
  "$build/bin/test_visual" --gtest_filter="${filter//MatchTheirReferences/*}" --gtest_brief=1
fi
if [ "$pictures" = 1 ]; then
  for entry in "${picture_tests[@]}"; do
    program=${entry%%:*}
    cmake --build "$build" -j "$(nproc)" --target "$program"
    ZOR_UPDATE_REFERENCES=1 "$build/bin/$program" --gtest_filter="${entry#*:}" --gtest_brief=1
    "$build/bin/$program" --gtest_filter="${entry#*:}" --gtest_brief=1
  done
fi
git status --short tests/visual/reference 2>/dev/null || true
