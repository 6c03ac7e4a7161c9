/*
 * Constructs the target dialog with no parent and a default rectangle.
 */
#include "GuiInterfaces/DlgTarget.h"

DlgTarget::DlgTarget() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
