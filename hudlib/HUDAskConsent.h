// Asking the player for consent with the HUD's modal message box: only an explicit OK or Yes agrees.
// No, Cancel, a box that could not be shown and a run ended from outside (answer 0) all refuse.
#pragma once

#include "hudlib/HUDModalOut.h"

#include "hudlib/HUDString.h"

class CHUDDialog;

// Shows the message box as `HUDMessageBox` does (empty caption: "IDS_MESSAGEBOX") and answers true only
// when it closed with OK (1) or Yes (2). `outDialog` points to the box while it is shown.
bool HUDAskConsent(const CHUDString& text, const CHUDString& caption, int flags, const HUDModalOut<CHUDDialog>& outDialog = {});
