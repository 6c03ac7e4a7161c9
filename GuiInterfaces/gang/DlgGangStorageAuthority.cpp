#include "GuiInterfaces/gang/DlgGangStorageAuthority.h"

DlgGangStorageAuthority::DlgGangStorageAuthority() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
