#include "GuiInterfaces/DlgGoldTradeWithdrawDemand.h"

DlgGoldTradeWithdrawDemand::DlgGoldTradeWithdrawDemand() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
