// Dialogs of the world screen by name.
#pragma once

class CHUDWindow;

// The first dialog of the world screen (screen id 2) whose window name is exactly `name`, or null. The
// screen makes its dialogs first when it has kept them back.
CHUDWindow* FindWorldScreenDialog(const char* name);
// Shows or hides that dialog: true when it was found, whatever showing did.
bool ShowWorldScreenDialog(const char* name, bool show);
// Shows it when hidden, hides it when shown: whether it is visible afterwards; false when missing.
bool ToggleWorldScreenDialog(const char* name);
