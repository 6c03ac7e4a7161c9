/*
 * Builds on CHUDDialog with null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgGuideSystem.h"

DlgGuideSystem::DlgGuideSystem() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
