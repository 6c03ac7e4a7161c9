#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSale.h"

DlgGoldTradeWithdrawSale::DlgGoldTradeWithdrawSale() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
