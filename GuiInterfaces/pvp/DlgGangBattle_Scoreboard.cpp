#include "GuiInterfaces/pvp/DlgGangBattle_Scoreboard.h"

DlgGangBattle_Scoreboard::DlgGangBattle_Scoreboard() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
