// The colour style of a mission condition's state.
#pragma once

// 1109 running (0), 1110 complete (1), 1108 failed (2); 0 (no colour) for any other state.
int GetConditionStateColour(int state);
