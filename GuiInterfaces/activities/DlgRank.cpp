#include "GuiInterfaces/activities/DlgRank.h"

DlgRank::DlgRank() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
