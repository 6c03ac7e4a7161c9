#include "GuiInterfaces/pvp/DlgPVPNeedle.h"

DlgPVPNeedle::DlgPVPNeedle() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
