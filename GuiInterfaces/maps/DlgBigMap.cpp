#include "GuiInterfaces/maps/DlgBigMap.h"

DlgBigMap::DlgBigMap() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
