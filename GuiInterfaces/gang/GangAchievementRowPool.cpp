#include "GuiInterfaces/gang/GangAchievementRowPool.h"

#include "GuiInterfaces/gang/DlgGangAchievement_Item.h"
#include "game/gang/GuildChallengeRules.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"

namespace {

// The row's cells let go of their controls, so that deleting the row leaves the panels on the list's
// inner window for their next use.
void LetGoOfControls(CHUDListViewItem* head) {
    for (CHUDListViewItem* cell = head; cell; cell = CHUDListViewItem::GetNext(cell, 1)) cell->SetControl(nullptr);
}

} // namespace

DlgGangAchievement_Item* GangAchievementRowPool::Take() {
    DlgGangAchievement_Item* panel = nullptr;
    if (!free_.empty()) {
        panel = free_.front();
        free_.erase(free_.begin());
    } else {
        if (!list_) return nullptr;
        panel = CreateGangAchievementItemPanel(kItemLayout, list_->GetLVWindow());
        if (!panel) return nullptr;
        all_.push_back(panel);
    }
    used_.push_back(panel);
    return panel;
}

void GangAchievementRowPool::Release() {
    if (list_) {
        for (CHUDListViewItem* head : list_->GetLVWindow()->GetRows()) LetGoOfControls(head);
        list_->DeleteAllRows(false);
    }
    used_.clear();
    free_ = all_;
    for (DlgGangAchievement_Item* panel : free_) panel->Show(0);
}

std::size_t GangAchievementRowPool::Fill(const std::vector<GuildChallengeProgress>& records, int limit, bool keep) {
    const std::size_t reused = used_.size();
    std::size_t given = 0;
    int counted = 0;
    for (const GuildChallengeProgress& record : records) {
        const GuildChallengeTemplate* challenge = ChallengeTemplateOf(record);
        if (!challenge) continue;
        if (limit > 0 && ++counted > limit) break;
        if (given < reused) {
            DlgGangAchievement_Item* panel = used_[given];
            // A row shrunk away by an earlier refresh is laid out afresh.
            panel->SetChallenge(*challenge, record, keep && panel->GetSize().height > 0);
            panel->Show(1);
        } else {
            DlgGangAchievement_Item* panel = Take();
            if (!panel || !list_) continue;
            panel->SetChallenge(*challenge, record, false);
            panel->SetOwnerList(list_);
            panel->Show(1);
            list_->InsertRow(list_->GetRowCount(), 0, panel, 0, 0);
        }
        ++given;
    }
    return given;
}

void GangAchievementRowPool::ShrinkFrom(std::size_t from, bool returnToPool) {
    for (std::size_t i = from; i < used_.size(); ++i) {
        used_[i]->SetSize(0, 0);
        if (!returnToPool) continue;
        // Its row goes too: a row left behind would hold the panel twice once it is taken again.
        RemoveRowOf(used_[i]);
        free_.push_back(used_[i]);
    }
    if (returnToPool && from < used_.size()) used_.resize(from);
}

void GangAchievementRowPool::RemoveRowOf(const DlgGangAchievement_Item* panel) {
    if (!list_) return;
    for (CHUDListViewItem* head : list_->GetLVWindow()->GetRows())
        if (head->GetControl() == panel) {
            LetGoOfControls(head);
            list_->DeleteRow(head, false);
            return;
        }
}

DlgGangAchievement_Item* GangAchievementRowPool::GetSelectedPanel() const {
    CHUDListViewItem* head = list_ ? list_->GetSelectedRow() : nullptr;
    return head ? dynamic_cast<DlgGangAchievement_Item*>(head->GetControl()) : nullptr;
}
