/*
 * Its constructor gives CHUDDialog null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgMiddlePromptb.h"

DlgMiddlePromptb::DlgMiddlePromptb() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
