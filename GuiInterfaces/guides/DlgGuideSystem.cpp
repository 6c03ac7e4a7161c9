#include "GuiInterfaces/guides/DlgGuideSystem.h"

DlgGuideSystem* g_pDlgGuideSystem = nullptr;

DlgGuideSystem::DlgGuideSystem() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGuideSystem = this;
}

DlgGuideSystem::~DlgGuideSystem() {
    if (g_pDlgGuideSystem == this) g_pDlgGuideSystem = nullptr;
}

void DlgGuideSystem::ShowHelp(std::int32_t helpId) {
    helpId_ = helpId;
    Show(1);
}

void GuideSystem_ShowHelp(std::int32_t helpId) {
    if (g_pDlgGuideSystem) g_pDlgGuideSystem->ShowHelp(helpId);
}
