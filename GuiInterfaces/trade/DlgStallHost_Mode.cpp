#include "GuiInterfaces/trade/DlgStallHost_Mode.h"

DlgStallHost_Mode::DlgStallHost_Mode() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
