#include "GuiInterfaces/MallBuyGui.h"

MallBuyGui::MallBuyGui() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
