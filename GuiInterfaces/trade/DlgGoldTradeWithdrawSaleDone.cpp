#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSaleDone.h"

DlgGoldTradeWithdrawSaleDone::DlgGoldTradeWithdrawSaleDone() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
