/*
 * Reduces the modal message box's answer code to a bool; any code but OK or Yes counts as refusal.
 */
#include "hudlib/HUDAskConsent.h"

#include "hudlib/HUDMessageBox.h"

bool HUDAskConsent(const CHUDString& text, const CHUDString& caption, int flags, const HUDModalOut<CHUDDialog>& outDialog) {
    const int answer = HUDMessageBox(text, caption, flags, outDialog);
    return answer == CHUDMessageBox::kOK || answer == CHUDMessageBox::kYes;
}
