#include "GuiInterfaces/gang/DlgClanEasyJoin.h"

DlgClanEasyJoin::DlgClanEasyJoin() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
