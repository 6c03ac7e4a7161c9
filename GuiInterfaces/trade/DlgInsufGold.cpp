#include "GuiInterfaces/DlgInsufGold.h"

DlgInsufGold::DlgInsufGold() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
