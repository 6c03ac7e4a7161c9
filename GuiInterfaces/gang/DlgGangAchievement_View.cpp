/*
 * Shows the challenges of one kind and group as rows that expand when pressed. Refresh collects
 * the matching records, fills pooled rows with them and syncs the scroll bars once at the end.
 * kind_ and groupId_ remember what is shown, which decides whether rows keep their state.
 */
#include "GuiInterfaces/gang/DlgGangAchievement_View.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/gang/DlgGangAchievement_Item.h"
#include "datalayer/CGuildChallengeSpec.h"
#include "datalayer/GameData.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/gang/GuildChallengeRules.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDListView.h"

DlgGangAchievement_View* g_pDlgGangAchievement_View = nullptr;

DlgGangAchievement_View* CreateGangAchievementViewPanel(const char* layout, CHUDWindow* parent) {
    if (!parent) return nullptr;
    return CreatePanelFromLayout<DlgGangAchievement_View>(layout, parent);
}

DlgGangAchievement_View::DlgGangAchievement_View(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pDlgGangAchievement_View = this;
}

DlgGangAchievement_View::~DlgGangAchievement_View() {
    // A newer panel may have taken over the pointer; then it is left alone.
    if (g_pDlgGangAchievement_View == this) g_pDlgGangAchievement_View = nullptr;
}

bool DlgGangAchievement_View::OnLayoutLoaded() {
    auto* list = BindPanelControl<CHUDListView>(this, "DlgGangAchievement_View_Lstv", nullptr, nullptr, 0);
    if (!list) return false;
    pool_.SetList(list);
    list->BindNativeEvent(this, HUDEvent::RowPressed, &DlgGangAchievement_View::OnRowPressed);
    return true;
}

void DlgGangAchievement_View::Refresh(int kind, std::int32_t groupId) {
    // Leaves before kind_ and groupId_ are recorded, so the first refresh with a list still counts
    // as a change.
    if (!pool_.GetList()) return;
    bool keep = true;
    // The same kind and group keep their rows, so an expanded row stays open when only progress
    // changed. Any other choice releases the rows and fills them collapsed.
    if (kind != kind_ || groupId != groupId_) {
        pool_.Release();
        kind_ = kind;
        groupId_ = groupId;
        keep = false;
    }
    const std::vector<GuildChallengeProgress> records =
        g_pGuildChallengeSpec ? CollectGroupChallenges(g_pGuildChallengeSpec->GetChallengeList(),
                                                       static_cast<std::uint8_t>(kind), groupId)
                              : std::vector<GuildChallengeProgress>();
    const std::size_t given = pool_.Fill(records, 0, keep);
    pool_.ShrinkFrom(given, true);
    pool_.GetList()->SyncScrollBars();
}

void DlgGangAchievement_View::OnRowPressed(CHUDItemEventArgs*) {
    if (DlgGangAchievement_Item* panel = pool_.GetSelectedPanel()) panel->ToggleExpanded();
}
