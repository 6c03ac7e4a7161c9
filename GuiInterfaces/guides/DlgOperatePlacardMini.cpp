#include "GuiInterfaces/guides/DlgOperatePlacardMini.h"

DlgOperatePlacardMini::DlgOperatePlacardMini() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
