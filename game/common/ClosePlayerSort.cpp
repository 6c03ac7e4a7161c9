/*
 * Maps a sort menu id to a comparison and applies it to the list of nearby players. Names and
 * distances are compared from the entries themselves, while the record attributes are looked up by
 * character id at each comparison, so those orders depend on the records present at that moment.
 */
#include "game/common/ClosePlayerSort.h"

#include <algorithm>

#include "datalayer/GameData.h"
#include "datalayer/CServerObjectMgr.h"
#include "platform/MergeSort.h"
#include "services/system/TextCompare.h"

namespace {

constexpr int kRaceAttribute = 20;
constexpr int kAttribute178 = 178;
constexpr int kLevelAttribute = 34;

// CompareTextW answers 0 for less, 1 for equal.
bool TextLessOrEqual(const std::wstring& a, const std::wstring& b) {
    // Equal texts answer true, so this is no strict ordering and must not be handed to std::sort.
    return CompareTextW(a, b) <= 1;
}

ClosePlayerBefore ByRecordAttribute(int attribute) {
    return [attribute](const ClosePlayerEntry& a, const ClosePlayerEntry& b) {
        if (!g_pServerObjectMgr) return false;
        const PlayerRecord* ra = g_pServerObjectMgr->GetPlayerRecord(a.characterId);
        const PlayerRecord* rb = g_pServerObjectMgr->GetPlayerRecord(b.characterId);
        // With a record missing, neither entry counts as before the other.
        if (!ra || !rb) return false;
        return ra->Attr(attribute) < rb->Attr(attribute);
    };
}

} // namespace

ClosePlayerBefore GetClosePlayerOrder(int menuId) {
    switch (menuId) {
        case 5100:
            return [](const ClosePlayerEntry& a, const ClosePlayerEntry& b) { return TextLessOrEqual(a.name, b.name); };
        case 5101:
            return ByRecordAttribute(kRaceAttribute);
        case 5102:
            return ByRecordAttribute(kAttribute178);
        case 5103:
            return ByRecordAttribute(kLevelAttribute);
        case 5104:
            return [](const ClosePlayerEntry& a, const ClosePlayerEntry& b) { return a.distance < b.distance; };
        case 5105:
            return [](const ClosePlayerEntry& a, const ClosePlayerEntry& b) {
                return TextLessOrEqual(a.gangName, b.gangName);
            };
        default:
            return {};
    }
}

void SortClosePlayers(std::vector<ClosePlayerEntry>& entries, int menuId, int& lastMenuId) {
    const ClosePlayerBefore before = GetClosePlayerOrder(menuId);
    // Leaves before lastMenuId changes, so an unknown id does not disturb the next reversal.
    if (!before) return;
    // Choosing 5104 twice sorts by distance and then flips the list to farthest first; a third
    // time flips it back. The flip compares nothing, so it relies on the entries still being in
    // sorted order.
    if (menuId == lastMenuId)
        std::reverse(entries.begin(), entries.end());
    else
        platform::MergeSort(entries, before);
    lastMenuId = menuId;
}
