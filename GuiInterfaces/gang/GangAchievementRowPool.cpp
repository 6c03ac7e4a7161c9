/*
 * Fills a list view with achievement rows and reuses the panels it already has. Fill writes the
 * records over the used panels in order and takes new ones when those run out. Its return value is
 * the index from which ShrinkFrom can put away the rows left over.
 */
#include "GuiInterfaces/gang/GangAchievementRowPool.h"

#include "GuiInterfaces/gang/DlgGangAchievement_Item.h"
#include "game/gang/GuildChallengeRules.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"

DlgGangAchievement_Item* GangAchievementRowPool::Take() {
    return rows_.Take([](CHUDWindow* parent) { return CreateGangAchievementItemPanel(kItemLayout, parent); });
}

void GangAchievementRowPool::Release() {
    rows_.Release();
}

std::size_t GangAchievementRowPool::Fill(const std::vector<GuildChallengeProgress>& records, int limit, bool keep) {
    const std::size_t reused = rows_.GetUsed().size();
    CHUDListView* list = rows_.GetList();
    std::size_t given = 0;
    int counted = 0;
    for (const GuildChallengeProgress& record : records) {
        const GuildChallengeTemplate* challenge = ChallengeTemplateOf(record);
        if (!challenge) continue;
        // The limit counts only records with a template, and 0 or less means no limit. With a
        // limit of 3, five such records give at most three rows.
        if (limit > 0 && ++counted > limit) break;
        if (given < reused) {
            DlgGangAchievement_Item* panel = rows_.GetUsed()[given];
            // A row shrunk away by an earlier refresh is laid out afresh.
            panel->SetChallenge(*challenge, record, keep && panel->GetSize().height > 0);
            panel->Show(1);
        } else {
            DlgGangAchievement_Item* panel = Take();
            if (!panel || !list) continue;
            panel->SetChallenge(*challenge, record, false);
            panel->SetOwnerList(list);
            panel->Show(1);
            list->InsertRow(list->GetRowCount(), 0, panel, 0, 0);
        }
        ++given;
    }
    return given;
}

// Without returnToPool the panels stay in the used list at size 0, and the next Fill can lay them
// out again.
void GangAchievementRowPool::ShrinkFrom(std::size_t from, bool returnToPool) {
    const std::vector<DlgGangAchievement_Item*>& used = rows_.GetUsed();
    for (std::size_t i = from; i < used.size(); ++i) used[i]->SetSize(0, 0);
    // Their rows go too: a row left behind would hold the panel twice once it is taken again.
    if (returnToPool) rows_.ReturnFrom(from);
}

// Null without a list or a selected row, or when the row holds another kind of control.
DlgGangAchievement_Item* GangAchievementRowPool::GetSelectedPanel() const {
    CHUDListView* list = rows_.GetList();
    CHUDListViewItem* head = list ? list->GetSelectedRow() : nullptr;
    return head ? dynamic_cast<DlgGangAchievement_Item*>(head->GetControl()) : nullptr;
}
