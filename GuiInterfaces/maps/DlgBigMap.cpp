#include "GuiInterfaces/DlgBigMap.h"

DlgBigMap::DlgBigMap() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
