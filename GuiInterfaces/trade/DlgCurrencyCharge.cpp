#include "GuiInterfaces/trade/DlgCurrencyCharge.h"

DlgCurrencyCharge::DlgCurrencyCharge() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
