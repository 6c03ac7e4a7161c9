#include "GuiInterfaces/DlgVip_MiniBtn.h"

DlgVip_MiniBtn::DlgVip_MiniBtn() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
