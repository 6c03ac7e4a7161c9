#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemandDone.h"

DlgGoldTradeWithdrawDemandDone::DlgGoldTradeWithdrawDemandDone() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
