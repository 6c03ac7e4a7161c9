#include "GuiInterfaces/DlgItemPassword.h"

DlgItemPassword::DlgItemPassword() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
