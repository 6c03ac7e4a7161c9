#include "GuiInterfaces/trade/DlgOLReward.h"

DlgOLReward::DlgOLReward() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
