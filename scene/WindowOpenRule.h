// The map rules' gate on opening windows.
#pragma once

// True when an active rule bars the window id (with `notify`, the rule shows its refusal). No rule bars
// a window yet.
bool IsWindowOpenBlocked(int windowId, bool notify);
