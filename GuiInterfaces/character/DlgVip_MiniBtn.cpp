#include "GuiInterfaces/character/DlgVip_MiniBtn.h"

DlgVip_MiniBtn::DlgVip_MiniBtn() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
