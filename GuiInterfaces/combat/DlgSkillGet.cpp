#include "GuiInterfaces/combat/DlgSkillGet.h"

DlgSkillGet::DlgSkillGet() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
