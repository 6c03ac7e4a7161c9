#include "GuiInterfaces/pvp/DlgGuildBattle.h"

DlgGuildBattle::DlgGuildBattle() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
