// The trump list of the synthesis window: the listable trumps of the bag and the equipment, sorted by level
// and fight value, shown four to a page.
#pragma once

#include <cstddef>
#include <vector>

namespace trumpsynth {

struct TrumpListEntry {
    int container = 0;
    int slot = 0;
    int level = 0;
    int fightValue = 0;
    int used = 0; // 1 while the trump lies on a card
};

constexpr int kListPageSize = 4;

// The bag's (container 2) then the equipment's (container 1) trumps that are not locked, not time-limited and
// have a trump record, sorted by level, then fight value, ascending.
std::vector<TrumpListEntry> BuildTrumpList();
void SortTrumpList(std::vector<TrumpListEntry>& list);

// The entry at page x 4 + row, null past the end (the page index is not clamped when the list shrinks).
const TrumpListEntry* EntryOnPage(const std::vector<TrumpListEntry>& list, int page, int row);
bool CanPageUp(int page);
bool CanPageDown(int page, std::size_t entries);
// How many panels of the page get the synthesis kind: 4, or on the last page the entries modulo 4.
int PanelsWithKind(int page, std::size_t entries);

} // namespace trumpsynth
