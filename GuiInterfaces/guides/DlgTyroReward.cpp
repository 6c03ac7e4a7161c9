#include "GuiInterfaces/guides/DlgTyroReward.h"

DlgTyroReward::DlgTyroReward() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
