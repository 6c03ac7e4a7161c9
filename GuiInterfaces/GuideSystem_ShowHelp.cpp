/*
 * Stores the requested help id before showing the guide dialog, and keeps it even when that dialog
 * is not found.
 */
#include "GuiInterfaces/GuideSystem_ShowHelp.h"

#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/HUDWindow.h"

namespace {
std::int32_t g_lastHelp = -1;
}

void GuideSystem_ShowHelp(std::int32_t helpId) {
    g_lastHelp = helpId;
    if (CHUDWindow* guide = FindWorldScreenDialog("DlgGuide")) guide->Show(1);
}

std::int32_t GuideSystem_LastHelp() {
    return g_lastHelp;
}
