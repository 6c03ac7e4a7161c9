#include "GuiInterfaces/gang/DlgGangInquire.h"

DlgGangInquire::DlgGangInquire() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
