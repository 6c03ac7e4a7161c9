#include "GuiInterfaces/character/DlgEquipCompare.h"

DlgEquipCompare::DlgEquipCompare() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
