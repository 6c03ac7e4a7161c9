#include "GuiInterfaces/activities/PnlActivityReward.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"

PnlActivityReward* PnlActivityReward::instance_ = nullptr;

PnlActivityReward::PnlActivityReward(CHUDWindow* parent) : CHUDPanel(parent) {
    instance_ = this;
}

PnlActivityReward::~PnlActivityReward() {
    if (instance_ == this) instance_ = nullptr;
}

void PnlActivityReward::SetEntry(int n, const Entry& entry) {
    if (n < 0 || n >= kTables * kEntriesPerTable) return;
    entries_[n / kEntriesPerTable][n % kEntriesPerTable] = entry;
}

bool PnlActivityReward::GetRewardEntry(int n, ItemTemplate& out) const {
    if (n < 0 || n >= kTables * kEntriesPerTable) return false;
    const Entry& entry = entries_[n / kEntriesPerTable][n % kEntriesPerTable];
    const ItemTemplate* item = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(entry.itemTemplateId) : nullptr;
    if (!item) return false;
    out = *item;
    if (entry.bound) out.bindKind = 2;
    return true;
}
