/*
 * Builds a snapshot of the trumps that can be listed and does the paging arithmetic over it.
 * Entries hold container and slot positions with copied level and fight value, not pointers to
 * records, so later changes to a trump show up after a rebuild. The paging functions keep no
 * state; the caller owns the page number.
 */
#include "game/trumps/TrumpSynthesisList.h"

#include <algorithm>

#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/TrumpRecord.h"

namespace trumpsynth {

namespace {

constexpr int kBag = 2;
constexpr int kEquipment = 1;
constexpr std::int32_t kTrumpItemKind = 11;

void AddContainer(int container, std::vector<TrumpListEntry>& list) {
    for (const ItemInstanceRecord& item : g_pItemDAO->GetContainer(container)) {
        if (item.templateId == 0 || (item.flags & ItemInstanceRecord::kFlagLocked)) continue;
        const ItemTemplate* t = g_pDataTemplate->GetItemTemplate(item.templateId);
        if (!t || t->kind != kTrumpItemKind || t->timeLimit > 0) continue;
        const TrumpRecord* trump = g_pTrumpSpec->GetTrump(item.guid);
        if (!trump) continue;
        list.push_back({item.container, item.slot, trump->level, trump->fightValue, 0});
    }
}

} // namespace

std::vector<TrumpListEntry> BuildTrumpList() {
    std::vector<TrumpListEntry> list;
    // AddContainer uses these three globals unchecked, so this test must come first.
    if (!g_pItemDAO || !g_pDataTemplate || !g_pTrumpSpec) return list;
    AddContainer(kBag, list);
    AddContainer(kEquipment, list);
    SortTrumpList(list);
    return list;
}

void SortTrumpList(std::vector<TrumpListEntry>& list) {
    // std::sort is not stable: entries equal in both level and fight value have no guaranteed
    // order.
    std::sort(list.begin(), list.end(), [](const TrumpListEntry& a, const TrumpListEntry& b) {
        return a.level != b.level ? a.level < b.level : a.fightValue < b.fightValue;
    });
}

const TrumpListEntry* EntryOnPage(const std::vector<TrumpListEntry>& list, int page, int row) {
    if (page < 0 || row < 0 || row >= kListPageSize) return nullptr;
    // Page 2, row 1 gives index 9. The returned pointer is valid until the vector is changed.
    const std::size_t index = static_cast<std::size_t>(page) * kListPageSize + static_cast<std::size_t>(row);
    return index < list.size() ? &list[index] : nullptr;
}

bool CanPageUp(int page) {
    return page >= 1;
}

bool CanPageDown(int page, std::size_t entries) {
    // With 8 entries, page 0 gives 4 < 8 and can go on; page 1 gives 8 < 8 and cannot, so a full
    // last page leads to no empty one.
    return page >= 0 && static_cast<std::size_t>(page) * kListPageSize + kListPageSize < entries;
}

int PanelsWithKind(int page, std::size_t entries) {
    // Signed arithmetic keeps the difference from wrapping. With 6 entries, page 0 has 6 left and
    // gives 4; page 1 has 2 left and gives 6 % 4 = 2.
    const long long left = static_cast<long long>(entries) - static_cast<long long>(page) * kListPageSize;
    return left < kListPageSize ? static_cast<int>(entries % kListPageSize) : kListPageSize;
}

} // namespace trumpsynth
