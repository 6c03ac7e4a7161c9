#include "GuiInterfaces/maps/DlgMissionMap.h"

DlgMissionMap::DlgMissionMap() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
