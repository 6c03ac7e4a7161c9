#include "GuiInterfaces/guides/DlgRankReward.h"

DlgRankReward::DlgRankReward() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
