/*
 * Adds nothing to CHUDDialog beyond fixed constructor arguments: null, -1 and a default rectangle.
 */
#include "GuiInterfaces/trade/DlgInsufGold.h"

DlgInsufGold::DlgInsufGold() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
