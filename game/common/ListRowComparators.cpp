/*
 * Builds the row comparators in layers. Small readers fetch a cell's text, data or control
 * property, key makers wrap a reader into a three-way order, and combinators turn keys into the
 * yes-or-no answer the list view wants, with tie-breaks chained on. One function per list picks
 * the chain for a column, and GetListRowComparator chooses among these functions. Two activity
 * comparators work on template records instead of keys, and PartnerFriendBefore stands apart,
 * comparing plain structs without any list view.
 */
#include "game/common/ListRowComparators.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "datalayer/ActivityTemplate.h"
#include "platform/Encoding.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDStringTable.h"
#include "services/system/TextCompare.h"
#include "services/text/TextConversion.h"

namespace {

using Row = const CHUDListViewItem*;
using RowCompare = CHUDLVWindow::RowCompare;
// Three-way order of two rows by one key: below 0 the first row goes first, 0 equal keys.
using KeyOrder = std::function<int(Row a, Row b)>;

// The row is its own first cell, so the column is the number of steps from it. The cast is there
// for GetNext alone; nothing here changes the row.
const CHUDListViewItem* Cell(Row row, int column) {
    return CHUDListViewItem::GetNext(const_cast<CHUDListViewItem*>(row), column);
}

// Null for a missing cell, an empty cell or a control that is no label; TextOrder accepts that
// null.
const CHUDLabel* CellLabel(Row row, int column) {
    const CHUDListViewItem* cell = Cell(row, column);
    return cell ? dynamic_cast<const CHUDLabel*>(cell->GetControl()) : nullptr;
}

// The label inside the cell's control (the friends list's first column).
const CHUDLabel* InnerLabel(Row row, int column) {
    const CHUDListViewItem* cell = Cell(row, column);
    const auto* box = cell ? dynamic_cast<const CHUDContainer*>(cell->GetControl()) : nullptr;
    if (!box) return nullptr;
    // Looks at direct children only and takes the first label among them, so the order of the
    // children matters.
    for (CHUDWindow* child : box->GetChildren())
        if (const auto* label = dynamic_cast<const CHUDLabel*>(child)) return label;
    return nullptr;
}

// Compares instead of subtracting: for unsigned keys 1 and 4294967295 this gives -1, where a
// difference would wrap around.
template <typename T>
int ThreeWay(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// CompareTextW: 0 less, 1 equal, 2 after (also for a missing text).
int TextOrder(const CHUDLabel* a, const CHUDLabel* b) {
    static const CHUDString kNone;
    const int result = CompareTextW(a ? a->GetCaption() : kNone, b ? b->GetCaption() : kNone);
    // Maps 0, 1, 2 to -1, 0, 1, so that text keys can be negated and chained like the numeric
    // ones.
    return result == 0 ? -1 : (result == 1 ? 0 : 1);
}

KeyOrder Text(int column) {
    return [column](Row a, Row b) { return TextOrder(CellLabel(a, column), CellLabel(b, column)); };
}
KeyOrder InnerText(int column) {
    return [column](Row a, Row b) { return TextOrder(InnerLabel(a, column), InnerLabel(b, column)); };
}
// Keys are unsigned: a stored -1 counts as 4294967295 and sorts after every other value. A missing
// cell counts as 0.
std::uint32_t DataOf(Row row, int column) {
    const CHUDListViewItem* cell = Cell(row, column);
    return cell ? std::uint32_t(cell->GetData()) : 0u;
}
KeyOrder Data(int column) {
    return [column](Row a, Row b) { return ThreeWay(DataOf(a, column), DataOf(b, column)); };
}
// Kept at pointer width because RecordOf turns the value back into a pointer.
std::uintptr_t Data2Of(Row row, int column) {
    const CHUDListViewItem* cell = Cell(row, column);
    return cell ? std::uintptr_t(cell->GetData2()) : 0u;
}
KeyOrder Data2(int column) {
    return [column](Row a, Row b) {
        // Only the low 32 bits take part, so this key suits numbers, not pointers.
        return ThreeWay(std::uint32_t(Data2Of(a, column)), std::uint32_t(Data2Of(b, column)));
    };
}
// Reads the number attached to the label window inside the cell, which is separate from the cell's
// own data that DataOf reads.
std::uint32_t UserOf(Row row, int column) {
    const CHUDLabel* label = CellLabel(row, column);
    return label ? std::uint32_t(label->GetWindowData()) : 0u;
}
KeyOrder User(int column) {
    return [column](Row a, Row b) { return ThreeWay(UserOf(a, column), UserOf(b, column)); };
}
// Read from the cell's control, whatever it is (the price cells are bit labels).
std::int32_t PropertyOf(Row row, int column, const char* name) {
    // Stays 0 when there is no cell or control, so such rows compare like a row whose property is
    // 0.
    std::int32_t value = 0;
    const CHUDListViewItem* cell = Cell(row, column);
    if (const CHUDWindow* control = cell ? cell->GetControl() : nullptr) control->GetPropDynamic().GetInt(name, value);
    return value;
}
// The closure keeps the name pointer, not a copy, so the name must outlive the comparator; string
// literals do.
KeyOrder Property(int column, const char* name) {
    return [column, name](Row a, Row b) { return ThreeWay(PropertyOf(a, column, name), PropertyOf(b, column, name)); };
}
// Negating is enough because keys answer -1, 0 or 1. Equal keys stay 0, so a tie-break still gets
// its turn and is not itself reversed.
KeyOrder Descending(KeyOrder key) {
    return [key](Row a, Row b) { return -key(a, b); };
}

// The key decides, strictly.
RowCompare By(KeyOrder key) {
    return [key](Row a, Row b) { return key(a, b) < 0; };
}
// The key decides; equal keys answer true as well.
RowCompare ByOrEqual(KeyOrder key) {
    return [key](Row a, Row b) { return key(a, b) <= 0; };
}
// The key decides; equal keys go to the tie-break.
RowCompare Then(KeyOrder key, RowCompare tie) {
    // Both parts are captured by value, so a finished comparator depends on no local of the
    // function that built it.
    return [key, tie](Row a, Row b) {
        const int order = key(a, b);
        return order != 0 ? order < 0 : tie(a, b);
    };
}
// Uses std::less because a plain < on pointers to unrelated objects has no guaranteed order. Two
// different rows are thus never equal, and a row never goes before itself.
RowCompare ThenRowOrder(KeyOrder key) {
    return Then(key, [](Row a, Row b) { return std::less<Row>()(a, b); });
}

// Valid only for a column whose second value is an ActivityTemplate pointer or 0; nothing checks
// the type.
const ActivityTemplate* RecordOf(Row row, int column) {
    return reinterpret_cast<const ActivityTemplate*>(Data2Of(row, column));
}

// Rows without a cell or record go after the rows with one.
bool RecordPresence(const ActivityTemplate* a, const ActivityTemplate* b, bool& decided) {
    // When decided stays false both records exist, so callers may dereference them. Two missing
    // records answer false in either direction and count as equal.
    decided = !a || !b;
    return a && !b;
}

bool QuitReminderBefore(Row ra, Row rb) {
    const ActivityTemplate* a = RecordOf(ra, 0);
    const ActivityTemplate* b = RecordOf(rb, 0);
    bool decided = false;
    const bool present = RecordPresence(a, b, decided);
    if (decided) return present;
    // The larger group goes first, then the smaller id: group 2 with id 9 precedes group 1 with id
    // 5, and within one group id 5 precedes id 9.
    if (a->listGroup != b->listGroup) return a->listGroup > b->listGroup;
    return a->id <= b->id;
}

// The hour a daily activity opens: 0 for the all-day text, else the number its first two characters make.
int StartHour(const ActivityTemplate& record) {
    std::string allDay;
    WideToString(GetHUDString("IDS_DLGGUIDEDAILY_ALL_DAY"), allDay, true);
    if (record.timeText == allDay) return 0;
    // "09:30" gives 9, and "9:30" gives 9 too because atoi stops at the colon. A text that starts
    // with no number gives 0, the same as the all-day text.
    return std::atoi(record.timeText.substr(0, 2).c_str());
}

} // namespace

// The daily list: the larger rating sum first, then the earlier opening hour (the all-day text counts as
// hour 0); equal keys answer false, so the list view's merge sort keeps their order (own activities, guild
// activities, instances).
bool CompareDailyRows(Row ra, Row rb) {
    const ActivityTemplate* a = RecordOf(ra, 1);
    const ActivityTemplate* b = RecordOf(rb, 1);
    bool decided = false;
    const bool present = RecordPresence(a, b, decided);
    if (decided) return present;
    // Widened to 64 bits before adding, so two large ratings cannot overflow int.
    const std::int64_t ratingA = std::int64_t(a->experienceRating) + a->itemRating;
    const std::int64_t ratingB = std::int64_t(b->experienceRating) + b->itemRating;
    if (ratingA != ratingB) return ratingA > ratingB;
    return StartHour(*a) < StartHour(*b);
}

namespace {

RowCompare ConsignmentSales(int column) {
    switch (column) {
        case 1:
            return ThenRowOrder(Text(1));
        case 2:
            // Equal label numbers are ordered by the larger SaleRemainTime first; rows equal in
            // both answer false.
            return Then(User(2), By(Descending(Property(2, "SaleRemainTime"))));
        case 3:
            return By(Property(3, "SalePrice"));
        default:
            return {};
    }
}

RowCompare ServerList(int column) {
    switch (column) {
        case 0:
            return ThenRowOrder(User(0));
        case 1:
        case 3:
            return ThenRowOrder(Text(column));
        case 2:
            return ThenRowOrder(Data(2));
        case 4:
            // No tie-break here: larger values go first, and equal ones answer true both ways
            // round.
            return ByOrEqual(Descending(Data(4)));
        default:
            return {};
    }
}

RowCompare Friends(int column) {
    // Built before the switch because it serves twice, as column 0's order and as the tie-break of
    // the other sortable columns.
    const RowCompare first = ThenRowOrder(InnerText(0));
    switch (column) {
        case 0:
            return first;
        case 1:
            return Then(Data(1), first);
        case 2:
        case 3:
        case 4:
            return Then(Text(column), first);
        case 5:
            return Then(User(5), first);
        default:
            return {};
    }
}

RowCompare Enemies(int column) {
    const RowCompare name = ThenRowOrder(Text(2));
    switch (column) {
        case 2:
            return name;
        case 3:
        case 4:
            return Then(Text(column), name);
        default:
            return {};
    }
}

RowCompare ClanMembers(int column) {
    // Equal names fall back to the number on the name label instead of the row address, so the
    // result does not depend on where rows lie in memory.
    const RowCompare first = Then(Text(0), By(User(0)));
    switch (column) {
        case 0:
            return first;
        case 1:
        case 2:
        case 4:
        case 5:
            return Then(Data(column), first);
        case 3:
            return Then(Text(3), first);
        case 6:
        case 7:
            // Skips the name on purpose of the key chain: ties go straight to the column-0 label's
            // number.
            return Then(Data(column), By(User(0)));
        default:
            return {};
    }
}

RowCompare GangMembers(int column) {
    const RowCompare first = ThenRowOrder(Text(0));
    switch (column) {
        case 0:
            return first;
        case 1:
            return Then(Data(1), first);
        case 2:
        case 3:
        case 4:
        case 5:
            return Then(Text(column), first);
        case 6:
        case 7:
            // Larger values first, but ties still run in ascending name order, since only the data
            // key is reversed.
            return Then(Descending(Data(column)), first);
        default:
            return {};
    }
}

} // namespace

// An empty function is a normal answer meaning the column has no order, so test the result before
// calling it.
CHUDLVWindow::RowCompare GetListRowComparator(SortedList list, int column) {
    switch (list) {
        case SortedList::ConsignmentSales:
            return ConsignmentSales(column);
        case SortedList::ServerList:
            return ServerList(column);
        case SortedList::Friends:
            return Friends(column);
        case SortedList::Enemies:
            return Enemies(column);
        case SortedList::ClanMembers:
            return ClanMembers(column);
        case SortedList::GangMembers:
            return GangMembers(column);
        case SortedList::GangBattleList:
            return column == 0 ? GangMembers(0) : RowCompare{};
        case SortedList::GangBattleChoice:
            if (column == 1) return Then(Data(1), By(User(0)));
            if (column == 2) return By(Data2(2));
            return {};
        case SortedList::PvpRevenge:
            return column == 4 ? By(Descending(User(4))) : RowCompare{};
        case SortedList::QuitReminder:
            return column == 0 ? RowCompare(QuitReminderBefore) : RowCompare{};
        case SortedList::DailyAssistant:
            return column == 1 ? RowCompare(CompareDailyRows) : RowCompare{};
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return {};
}

// Columns without a comparator are skipped, not cleared, so a function set on them earlier stays
// in place.
void RegisterListRowComparators(CHUDListView& view, SortedList list) {
    for (int column = 0; column < CHUDListView::kSortColumns; ++column)
        if (RowCompare compare = GetListRowComparator(list, column)) view.SetColumnSortFunc(column, compare);
}

bool PartnerFriendBefore(const PartnerFriendSortKey& a, const PartnerFriendSortKey& b) {
    const bool aKnown = a.hasSummary && !a.name.empty();
    const bool bKnown = b.hasSummary && !b.name.empty();
    // With at least one side unknown, only a known a goes before an unknown b. Two unknown
    // characters answer false both ways, so a stable sort keeps their order.
    if (!aKnown || !bKnown) return aKnown && !bKnown;
    if (a.level != b.level) return a.level > b.level;
    // Only the answer 0, less, counts as before; equal names answer false, which keeps the order
    // strict.
    return CompareTextA(platform::Utf8ToGbk(a.name).c_str(), platform::Utf8ToGbk(b.name).c_str()) == 0;
}
