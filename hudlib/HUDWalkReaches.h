// Whether the HUD's walk of a frame reaches a window: its dialog, popup or overlay lies on the active screen
// and every window above it is shown (the window itself may be hidden).
#pragma once

class CHUDWindow;

bool HUDWalkReaches(const CHUDWindow* window);
