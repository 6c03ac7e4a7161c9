// The row comparators the dialogs register per column of their list views. Each answers whether the
// row of its first argument goes before the row of its second (both given by their first cells). A
// tie-break by row order compares the rows' addresses, a fixed order without meaning. Two answer true
// for equal rows as well (the server list's column 4, equal ids of the quit reminder): only the list
// view's own merge sort may use them, never a standard-library sort, which needs a strict order.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDLVWindow.h"

class CHUDListView;
class CHUDListViewItem;

enum class SortedList {
    ConsignmentSales, // own consignment sales
    ServerList,
    Friends,
    Enemies,
    ClanMembers,
    GangMembers,
    GangBattleList, // the gang battle list sorts its column 0 as the gang members' list
    GangBattleChoice,
    PvpRevenge,
    QuitReminder,   // rows whose column-0 cell holds an ActivityTemplate* as its second value
    DailyAssistant, // rows whose column-1 cell holds an ActivityTemplate* as its second value
};

// The comparator of a list's column; a null function when the list does not sort by that column.
CHUDLVWindow::RowCompare GetListRowComparator(SortedList list, int column);

// The daily assistant's column 1 (each row's column-1 cell holds its ActivityTemplate* as second value).
bool CompareDailyRows(const CHUDListViewItem* a, const CHUDListViewItem* b);

// Sets the comparator of every column of the view that the list sorts by (up to the view's 50).
void RegisterListRowComparators(CHUDListView& view, SortedList list);

// A character of the partner friends list as it sorts: higher partner level first (unsigned), equal levels
// by name (GBK bytes); a character without partner summary or without name after all others. A strict
// weak order, for std::stable_sort.
struct PartnerFriendSortKey {
    bool hasSummary = false;
    std::uint32_t level = 0;
    std::string name; // UTF-8; empty = no name
};
bool PartnerFriendBefore(const PartnerFriendSortKey& a, const PartnerFriendSortKey& b);
