#include "GuiInterfaces/DlgGangInquire.h"

DlgGangInquire::DlgGangInquire() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
