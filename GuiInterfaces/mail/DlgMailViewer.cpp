#include "GuiInterfaces/mail/DlgMailViewer.h"

DlgMailViewer::DlgMailViewer() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
