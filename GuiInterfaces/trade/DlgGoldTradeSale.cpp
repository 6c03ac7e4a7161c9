#include "GuiInterfaces/trade/DlgGoldTradeSale.h"

DlgGoldTradeSale::DlgGoldTradeSale() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
