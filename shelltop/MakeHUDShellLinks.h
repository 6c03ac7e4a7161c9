// What the HUD's start-up steps, its shared dialog handlers and its script functions reach among the
// features: the shell's layout readers, the screens, the rule gate, guides, side windows, quit dialogs,
// and the objects the login and character-screen scripts drive.
#pragma once

#include "hudlib/CHUDInterface.h"
#include "hudlib/HUDScriptServices.h"

CHUDShellLinks MakeHUDShellLinks();
// Whether the windows of one of the shell's widget types mark every change to what they draw (the HUD's
// provider, SetShellWidgetMarksProvider, installed by MakeHUDShellLinks).
bool ShellWidgetMarksItsChanges(int typeId);
HUDScriptServices MakeHUDScriptServices();

// The native sides of two script functions: INLMSG_CHARCREATE_PLAY_PERFORM (136) with the value, and
// INLMSG_CHARCREATE_RETURN (137) twice.
void PlayCharSelectPerform(int value);
void ReturnToCharSelDialog();
