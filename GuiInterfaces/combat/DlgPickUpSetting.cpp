#include "GuiInterfaces/combat/DlgPickUpSetting.h"

DlgPickUpSetting::DlgPickUpSetting() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
