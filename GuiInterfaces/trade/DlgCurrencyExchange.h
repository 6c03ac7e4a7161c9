// The dialog read from "DlgCurrencyExchange.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgCurrencyExchange : public CHUDDialog {
public:
    DlgCurrencyExchange();
};
