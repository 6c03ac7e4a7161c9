#include "GuiInterfaces/guides/DlgGrowAssistNtfy.h"

DlgGrowAssistNtfy::DlgGrowAssistNtfy() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
