// Whether the HUD's walk of a frame reaches a window's Draw: its dialog lies on the active screen and every
// window above it is shown (the window itself may be hidden). A dialog's per-frame update does the game work
// its draw did, under the same condition, so frames in which nothing changed need not be walked.
#pragma once

class CHUDWindow;

bool IsReachedByHUDWalk(const CHUDWindow* window);
