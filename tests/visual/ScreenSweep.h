// The screen a scenario ends on, swept as a player's hand would in verify mode: the cursor over each shown
// control's centre and edges and down the rows of every list (and the gaps between them), the wheel over lists,
// keys in edit boxes, then a press and a release on each control; one frame after each step, and every frame
// walked in full and compared with what the kept drawing would have shown (a look that changed without its
// change mark is logged, naming the dialog, and fails the run; see ScenarioRun).
//
// A deterministic share of the scenarios is swept, and at most kMostSteps steps of each, so that the sweep
// costs the test run little: the scenarios whose place in the sorted list of names is a multiple of
// kEveryScenario (the first one among them).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/EngineHost.h"

namespace visual {

constexpr std::size_t kEveryScenario = 4;
constexpr std::size_t kMostSteps = 300;

// Whether the scenario of that name (without ".txt") is swept.
bool SweptScenario(const std::string& name);

struct SweepCounts {
    std::size_t controls = 0; // shown controls the module listed
    std::size_t steps = 0;    // steps (frames) run
};

// Sweeps the active screen of a started engine; a press may open a modal loop, whose frames take the next
// steps; the frame limit ends a loop the sweep leaves open.
SweepCounts SweepScreen(host::EngineHost& engine);

} // namespace visual
