#include "GuiInterfaces/screens/DlgMiddlePromptState.h"

DlgMiddlePromptState::DlgMiddlePromptState() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
