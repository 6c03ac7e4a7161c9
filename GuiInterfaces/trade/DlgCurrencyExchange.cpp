#include "GuiInterfaces/trade/DlgCurrencyExchange.h"

DlgCurrencyExchange::DlgCurrencyExchange() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
