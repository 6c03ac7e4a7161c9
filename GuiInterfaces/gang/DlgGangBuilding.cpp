#include "GuiInterfaces/gang/DlgGangBuilding.h"

DlgGangBuilding::DlgGangBuilding() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
