/*
 * Lists the gang's buildings of the selected tier as rows of level pages. Refresh is the one path
 * that fills the list: showing the window, a building message and a change of the tier buttons
 * lead to it, and it reads the gang data and the templates anew each time. The message only
 * triggers the rebuild; its reader is not used. The constructor subscribes before OnInitDialog
 * binds the list, so a message can come while there is none.
 */
#include "GuiInterfaces/gang/DlgGangBuilding.h"

#include <algorithm>
#include <cstdint>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/gang/PnlGangBuildingItem.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/GameData.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "hudlib/CHUDInterface.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDSession.h"
#include "shell/CharacterSession.h"
#include "shell/DataLayer.h"

DlgGangBuilding* g_pDlgGangBuilding = nullptr;

namespace {
constexpr const char* kTierNames[] = {"DlgGangBuilding_RadElementary", "DlgGangBuilding_RadSecondary",
                                      "DlgGangBuilding_RadAdvanced"};

// A row's sort key: the building's level, then its half. The level is the server's; one near int's limits
// gives the key at the limit.
std::int32_t SortKey(std::int32_t level, int half) {
    // Worked in 64 bits because ten times a large level does not fit in 32. Level 3 gives 30 for
    // the first half and 31 for the second; level 4 starts at 40.
    const std::int64_t key = std::int64_t{10} * level + half;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(key, INT32_MIN, INT32_MAX));
}
} // namespace

DlgGangBuilding::DlgGangBuilding() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGangBuilding = this;
    HUDSession::MarkGroupWindow(*this, CharacterSession::kGangWindowMark);
    DataLayer_Instance().Subscribe(kMsgBuildings, NewDataLayerMessageHandler(this, &DlgGangBuilding::OnMessage));
}

DlgGangBuilding::~DlgGangBuilding() {
    DataLayer_Instance().Unsubscribe(kMsgBuildings, this);
    if (m_pLstv) m_pLstv->DeleteAllRows(true);
    if (g_pDlgGangBuilding == this) g_pDlgGangBuilding = nullptr;
}

int DlgGangBuilding::OnInitDialog() {
    for (int i = 0; i < 3; ++i)
        if (!(tiers_[i] = BindDialogControl<CHUDRadioButton>(this, kTierNames[i], nullptr, nullptr, 0))) return 0;
    if (!(m_pBtnHelp = BindDialogControl<CHUDButton>(this, "DlgGangBuilding_BtnHelp", nullptr, nullptr, 0))) return 0;
    if (!(m_pBtnClose = BindDialogControl<CHUDButton>(this, "DlgGangBuilding_BtnClose", nullptr, nullptr, 0)))
        return 0;
    if (!(m_pLstv = BindDialogControl<CHUDListView>(this, "DlgGangBuilding_Lstv", nullptr, nullptr, 0))) return 0;
    // Bound only after the loop above has found the three buttons, since OnTierChanged reads
    // tiers_ without null checks.
    for (CHUDRadioButton* radio : tiers_)
        radio->BindNativeEvent(this, HUDEvent::Checked, &DlgGangBuilding::OnTierChanged);
    BindDialogHelp(m_pBtnHelp, this);
    m_pBtnClose->BindNativeEvent(&CHUDInterface_Instance(), HUDEvent::Click, &CHUDInterface::HideOwnerDialog);
    m_pLstv->SetColumnHeight(0);
    return 1;
}

void DlgGangBuilding::OnShow() {
    Refresh();
    CHUDDialog::OnShow();
}

int DlgGangBuilding::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgBuildings) return 0;
    Refresh();
    return 1;
}

void DlgGangBuilding::OnTierChanged(CHUDEventArgs*) {
    // The highest checked button wins; with neither of the upper two checked the tier falls back
    // to 0.
    tier_ = tiers_[2]->GetCheck() ? 2 : tiers_[1]->GetCheck() ? 1 : 0;
    Refresh();
}

void DlgGangBuilding::Refresh() {
    if (!m_pLstv) return;
    // Emptied before the checks below, so a player without a gang ends with an empty list, not
    // with old rows.
    m_pLstv->DeleteAllRows(true);
    const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
    if (!gang || gang->id == 0 || !g_pDataTemplate) return;
    const std::vector<GangBuildingEntry>* buildings = g_pGangSpec->GetGangBuildingState(gang->id);
    if (!buildings) return;
    int row = 0;
    for (const GangBuildingEntry& entry : *buildings) {
        const GangBuildingTemplate* building = g_pDataTemplate->GetGangTechnologyTemplate(entry.buildingId);
        // Entries whose template is unknown are skipped along with those of other tiers.
        if (!building || building->tier != tier_) continue;
        const int halves = g_pDataTemplate->GetGangBuildingLevel(entry.buildingId, 6) ? 2 : 1;
        for (int half = 0; half < halves; ++half) {
            auto* panel = CreatePanelFromLayout<PnlGangBuildingItem>("DlgGangBuilding_Item.xml", m_pLstv->GetLVWindow());
            if (!panel) continue;
            panel->ShowPage(entry, half);
            panel->UpdateBuildProgress(entry);
            // The row number advances only for a panel that was created, so a failed layout leaves
            // no gap.
            m_pLstv->InsertRow(row++, 0, panel, 0, SortKey(entry.level, half));
        }
    }
}
