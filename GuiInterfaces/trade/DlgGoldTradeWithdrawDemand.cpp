#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemand.h"

DlgGoldTradeWithdrawDemand::DlgGoldTradeWithdrawDemand() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
