#include "GuiInterfaces/DlgSystemPrompt.h"

DlgSystemPrompt::DlgSystemPrompt() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
