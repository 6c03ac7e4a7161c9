#include "GuiInterfaces/gang/DlgGangManage.h"

DlgGangManage::DlgGangManage() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
