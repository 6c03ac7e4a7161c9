#include "GuiInterfaces/trade/DlgGoldTradeBuy.h"

DlgGoldTradeBuy::DlgGoldTradeBuy() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
