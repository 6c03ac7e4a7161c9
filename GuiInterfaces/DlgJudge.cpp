#include "GuiInterfaces/DlgJudge.h"

DlgJudge::DlgJudge() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
