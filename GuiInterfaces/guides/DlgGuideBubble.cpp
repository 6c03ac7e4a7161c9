#include "GuiInterfaces/guides/DlgGuideBubble.h"

DlgGuideBubble::DlgGuideBubble() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
