#include "GuiInterfaces/DlgGangBankAuthority.h"

DlgGangBankAuthority::DlgGangBankAuthority() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
