#include "GuiInterfaces/DlgMailViewer.h"

DlgMailViewer::DlgMailViewer() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
