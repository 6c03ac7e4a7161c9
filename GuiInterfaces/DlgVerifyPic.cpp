/*
 * Constructs the picture dialog without a parent, using a default rectangle.
 */
#include "GuiInterfaces/DlgVerifyPic.h"

DlgVerifyPic::DlgVerifyPic() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
