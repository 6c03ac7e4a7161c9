// The sort orders of the players-around list: its entries sorted by a sort menu id with the merge sort
// (platform/MergeSort.h); the id chosen last time reverses the list instead.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ClosePlayerEntry {
    std::uint32_t characterId = 0;
    std::uint32_t distance = 0;
    std::wstring name;
    std::wstring gangName;
    // The reported id: the character id in the low half, the team value in the high half.
    std::uint64_t playerId = 0;
    std::int32_t profession = 0;
    std::int32_t level = 0;
    std::int32_t attack = 0;

    std::int32_t TeamValue() const { return static_cast<std::int32_t>(playerId >> 32); }
};

using ClosePlayerBefore = std::function<bool(const ClosePlayerEntry& a, const ClosePlayerEntry& b)>;

// 5100 name and 5105 gang name (less or equal, by CompareTextW); 5101 race, 5102 attribute 178 and 5103
// level of the characters' records (false when either record is missing); 5104 distance. Null for other
// ids.
ClosePlayerBefore GetClosePlayerOrder(int menuId);

// Sorts the entries by the menu id's order, or reverses them when the id equals lastMenuId; lastMenuId
// becomes the id. An id without an order changes nothing.
void SortClosePlayers(std::vector<ClosePlayerEntry>& entries, int menuId, int& lastMenuId);
