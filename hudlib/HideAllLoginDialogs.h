// Hides what the login screen (screen 1) shows: every visible dialog of it except `keep` and the dialogs on
// its modal stack (a message box stays). Nothing without a login screen. Shut-down runs it first with no
// dialog kept; the login dialogs and the script function of the same name pass the dialog they keep.
#pragma once

class CHUDWindow;

void HideAllLoginDialogs(CHUDWindow* keep);
