#include "GuiInterfaces/trade/DlgGoldTrade.h"

DlgGoldTrade::DlgGoldTrade() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
