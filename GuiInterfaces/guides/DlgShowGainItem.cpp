#include "GuiInterfaces/guides/DlgShowGainItem.h"

DlgShowGainItem::DlgShowGainItem() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
