#include "GuiInterfaces/gang/DlgGuildChallenge.h"

DlgGuildChallenge::DlgGuildChallenge() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
