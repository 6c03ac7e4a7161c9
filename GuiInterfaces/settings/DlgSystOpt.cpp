#include "GuiInterfaces/settings/DlgSystOpt.h"

#include "game/guides/GuideLabelSystem.h"
#include "game/settings/UIStateStore.h"

DlgSystOpt* g_pDlgSystOpt = nullptr;

DlgSystOpt::DlgSystOpt() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSystOpt = this;
}

DlgSystOpt::~DlgSystOpt() {
    if (g_pDlgSystOpt == this) g_pDlgSystOpt = nullptr;
}

void DlgSystOpt::TurnOffGuidePrompts() {
    UIStateStore& store = UIStateStore::Instance();
    store.SetShowGuide(0);
    store.Save();
    GuideLabelSystem_Instance().SetLabelsEnabled(0);
}
