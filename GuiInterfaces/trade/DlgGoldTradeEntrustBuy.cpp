#include "GuiInterfaces/trade/DlgGoldTradeEntrustBuy.h"

DlgGoldTradeEntrustBuy::DlgGoldTradeEntrustBuy() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
