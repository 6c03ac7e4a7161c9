/*
 * Lists the recently completed challenges of one kind and links each row to the same challenge in
 * the group view. Refresh collects the records from the challenge data and hands them to the row
 * pool, which owns the list's rows. A pressed row selects its group in the challenge dialog, then
 * toggles the matching row of g_pDlgGangAchievement_View, so that panel has to exist for anything
 * to expand.
 */
#include "GuiInterfaces/gang/DlgGangAchievement_Lately.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/gang/DlgGangAchievement_Item.h"
#include "GuiInterfaces/gang/DlgGangAchievement_View.h"
#include "GuiInterfaces/gang/DlgGuildChallenge.h"
#include "datalayer/CGuildChallengeSpec.h"
#include "datalayer/GameData.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/gang/GuildChallengeRules.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDListView.h"

DlgGangAchievement_Lately* g_pDlgGangAchievement_Lately = nullptr;

DlgGangAchievement_Lately* CreateGangAchievementLatelyPanel(const char* layout, CHUDWindow* parent) {
    if (!parent) return nullptr;
    return CreatePanelFromLayout<DlgGangAchievement_Lately>(layout, parent);
}

DlgGangAchievement_Lately::DlgGangAchievement_Lately(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pDlgGangAchievement_Lately = this;
}

DlgGangAchievement_Lately::~DlgGangAchievement_Lately() {
    // Cleared only if it still points here, so a panel created later keeps its registration.
    if (g_pDlgGangAchievement_Lately == this) g_pDlgGangAchievement_Lately = nullptr;
}

bool DlgGangAchievement_Lately::OnLayoutLoaded() {
    auto* list = BindPanelControl<CHUDListView>(this, "DlgGangAchievement_Lately_Lstv", nullptr, nullptr, 0);
    if (!list) return false;
    pool_.SetList(list);
    list->BindNativeEvent(this, HUDEvent::RowPressed, &DlgGangAchievement_Lately::OnRowPressed);
    return true;
}

void DlgGangAchievement_Lately::Refresh(int kind) {
    // Rows are kept between refreshes of one kind and released when the kind changes. Reset sets
    // kind_ to 0, so any other kind then counts as a change.
    if (kind != kind_) {
        pool_.Release();
        kind_ = kind;
    }
    const std::vector<GuildChallengeProgress> records =
        g_pGuildChallengeSpec ? CollectLatelyChallenges(g_pGuildChallengeSpec->GetChallengeList(),
                                                        static_cast<std::uint8_t>(kind))
                              : std::vector<GuildChallengeProgress>();
    // Only achievements are capped; 0 stands for no limit.
    const int limit = kind_ == kChallengeKindAchievement ? kLatelyAchievementLimit : 0;
    const std::size_t given = pool_.Fill(records, limit, true);
    pool_.ShrinkFrom(given, false);
    if (CHUDListView* list = pool_.GetList()) list->SyncScrollBars();
}

void DlgGangAchievement_Lately::OnRowPressed(CHUDItemEventArgs*) {
    DlgGangAchievement_Item* panel = pool_.GetSelectedPanel();
    if (!panel) return;
    // Read before SelectGroup runs, so the search below does not depend on this panel afterwards.
    const std::int32_t challengeId = panel->GetChallengeId();
    if (g_pDlgGuildChallenge) g_pDlgGuildChallenge->SelectGroup(panel->GetGroupId());
    if (!g_pDlgGangAchievement_View) return;
    for (DlgGangAchievement_Item* row : g_pDlgGangAchievement_View->GetPool().GetUsed())
        if (row->GetChallengeId() == challengeId) {
            row->ToggleExpanded();
            return;
        }
}
