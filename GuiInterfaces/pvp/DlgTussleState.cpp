#include "GuiInterfaces/pvp/DlgTussleState.h"

DlgTussleState::DlgTussleState() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
