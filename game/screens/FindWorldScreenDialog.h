// Dialogs of the world screen by name.
#pragma once

class CHUDWindow;

// The window of that name on the world screen (screen id 2), or null.
CHUDWindow* FindWorldScreenDialog(const char* name);
