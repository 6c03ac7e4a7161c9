#include "GuiInterfaces/pvp/DlgGangBattle_Choose.h"

DlgGangBattle_Choose::DlgGangBattle_Choose() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
