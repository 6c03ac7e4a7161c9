#include "GuiInterfaces/DlgGangManage.h"

DlgGangManage::DlgGangManage() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
