#include "GuiInterfaces/trade/DlgLaborage.h"

DlgLaborage::DlgLaborage() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
