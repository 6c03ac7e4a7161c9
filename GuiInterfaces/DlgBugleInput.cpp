/*
 * Constructs the CHUDDialog base with null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgBugleInput.h"

DlgBugleInput::DlgBugleInput() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
