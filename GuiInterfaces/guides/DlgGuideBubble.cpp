#include "GuiInterfaces/DlgGuideBubble.h"

DlgGuideBubble::DlgGuideBubble() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
