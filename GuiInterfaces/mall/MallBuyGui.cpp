#include "GuiInterfaces/mall/MallBuyGui.h"

MallBuyGui::MallBuyGui() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
