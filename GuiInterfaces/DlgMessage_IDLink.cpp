/*
 * Forwards null, -1 and a default rectangle to the CHUDDialog base.
 */
#include "GuiInterfaces/DlgMessage_IDLink.h"

DlgMessage_IDLink::DlgMessage_IDLink() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
