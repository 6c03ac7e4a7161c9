// Colours of mission texts: the colour style of a mission condition's state, and the colour of a
// requirement line.
#pragma once

// 1109 running (0), 1110 complete (1), 1108 failed (2); 0 (no colour) for any other state.
int GetConditionStateColour(int state);
