// Hides what the login screen (screen 1) shows: every visible dialog of it except `keep` and the dialogs on
// its modal stack (a message box stays). Nothing without a login screen. Shut-down runs it first; the
// login dialogs and the script global of the same name call it with the dialog they keep.
#pragma once

class CHUDWindow;

void HideAllLoginDialogs(CHUDWindow* keep);
