#include "GuiInterfaces/trade/DlgGoldTradeEntrustSale.h"

DlgGoldTradeEntrustSale::DlgGoldTradeEntrustSale() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
