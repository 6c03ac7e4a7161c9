/*
 * Constructs the code dialog without a parent, using a default rectangle.
 */
#include "GuiInterfaces/DlgVerifyCode.h"

DlgVerifyCode::DlgVerifyCode() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
