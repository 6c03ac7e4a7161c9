/*
 * Translates between a channel's index, flag and menu item through one constant table, with RowOf
 * as the range check for lookups by index.
 */
#include "game/chat/ChatChannelTable.h"

namespace chat_channels {

namespace {

constexpr Row kRows[kCount] = {
    {0x1000, 1, 10.0f}, {0x2, 2, 2.0f},  {0x8, 3, 0.5f},  {0x1, 4, 0.5f},    {0x4, 5, 10.0f}, {0x4000, 6, 0.5f},
    {0x10, 7, 0.5f},    {0x800, 8, 2.0f}, {0x80, 9, 10.0f}, {0x200, 10, 0.5f}, {0x400, 11, 0.5f},
};

} // namespace

const Row* RowOf(int index) {
    return index >= 0 && index < kCount ? &kRows[index] : nullptr;
}

std::uint32_t FlagOf(int index) {
    const Row* row = RowOf(index);
    return row ? row->flag : 0;
}

int IndexOf(std::uint32_t flag) {
    for (int i = 0; i < kCount; ++i)
        if (kRows[i].flag == flag) return i;
    // Row 0 is also the answer for an unknown flag: 0x1000 and 0x20 both give 0.
    return 0;
}

int MenuItemOf(int index) {
    const Row* row = RowOf(index);
    return row ? row->menuItem : 1;
}

bool MayUseLowLevel(int level) {
    return level >= kLowLevelMin && level <= kLowLevelMax;
}

} // namespace chat_channels
