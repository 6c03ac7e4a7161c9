#include "GuiInterfaces/DlgGoldTradeWithdrawDemandDone.h"

DlgGoldTradeWithdrawDemandDone::DlgGoldTradeWithdrawDemandDone() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
