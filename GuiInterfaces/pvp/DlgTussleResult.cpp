#include "GuiInterfaces/DlgTussleResult.h"

DlgTussleResult::DlgTussleResult() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
