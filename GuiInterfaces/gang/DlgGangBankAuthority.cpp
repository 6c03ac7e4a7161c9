#include "GuiInterfaces/gang/DlgGangBankAuthority.h"

DlgGangBankAuthority::DlgGangBankAuthority() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
