/*
 * Sets the roller's fixed line, then pauses the roller; a null roller is ignored.
 */
#include "GuiInterfaces/screens/PinRollerMessage.h"

#include "hudlib/HUDRoller.h"

void PinRollerMessage(CHUDRoller* roller, const std::wstring& text, std::uint32_t colour) {
    if (!roller) return;
    roller->SetFixedMessage(text, colour);
    roller->Pause();
}
