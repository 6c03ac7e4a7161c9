#include "GuiInterfaces/guides/DlgOperationPlacard.h"

DlgOperationPlacard::DlgOperationPlacard() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
