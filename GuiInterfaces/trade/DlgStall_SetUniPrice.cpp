#include "GuiInterfaces/trade/DlgStall_SetUniPrice.h"

DlgStall_SetUniPrice::DlgStall_SetUniPrice() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
