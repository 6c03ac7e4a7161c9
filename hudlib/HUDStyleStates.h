// The seven drawing states every style kind has, in state-number order.
#pragma once

constexpr int kHUDStateCount = 7;
constexpr int kHUDStateNormal = 0;
constexpr int kHUDStateDisable = 3;
constexpr int kHUDStateFocus = 4;

inline const char* const kHUDStateNames[kHUDStateCount] = {"Normal", "MouseDown", "Hover",  "Disable",
                                                           "Focus",  "Selected",  "Cooling"};

// Ids of the default style of each kind.
constexpr int kHUDDefaultStyleId = 10000;
