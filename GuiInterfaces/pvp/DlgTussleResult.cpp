#include "GuiInterfaces/pvp/DlgTussleResult.h"

DlgTussleResult::DlgTussleResult() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
