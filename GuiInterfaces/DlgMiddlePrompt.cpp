/*
 * Constructs a plain CHUDDialog from null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgMiddlePrompt.h"

DlgMiddlePrompt::DlgMiddlePrompt() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
