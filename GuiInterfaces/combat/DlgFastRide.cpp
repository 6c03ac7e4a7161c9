#include "GuiInterfaces/combat/DlgFastRide.h"

#include "GuiInterfaces/character/DlgProperty.h"
#include "shell/PromptService.h"

DlgFastRide* g_pDlgFastRide = nullptr;

DlgFastRide::DlgFastRide() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgFastRide = this;
}

DlgFastRide::~DlgFastRide() {
    if (g_pDlgFastRide == this) g_pDlgFastRide = nullptr;
}

void DlgFastRide::Ride() {
    if (!RideIfReady()) return;
    if (g_pDlgProperty && g_pDlgProperty->IsAutoBattleOn()) {
        g_pDlgProperty->SetAutoBattle(false);
        PromptService_Instance().ShowErrorMessage(17501);
    }
    ++rides_;
}
