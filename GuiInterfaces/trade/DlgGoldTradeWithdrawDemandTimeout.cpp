#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemandTimeout.h"

DlgGoldTradeWithdrawDemandTimeout::DlgGoldTradeWithdrawDemandTimeout() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
