#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSaleTimeout.h"

DlgGoldTradeWithdrawSaleTimeout::DlgGoldTradeWithdrawSaleTimeout() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
