// The channels a player sends on: the row index is the chat input's channel index, each row has its flag,
// its item id in "MenuChatChannel.xml" and the least time between two lines on it.
#pragma once

#include <cstdint>

namespace chat_channels {

constexpr int kCount = 11;
// The low-level channel (row 0) is for players of these levels only.
constexpr int kLowLevelMin = 0;
constexpr int kLowLevelMax = 40;

struct Row {
    std::uint32_t flag;
    int menuItem;
    float interval; // seconds
};

// The row of an index; null outside 0..10.
const Row* RowOf(int index);
// 0 when no row matches.
std::uint32_t FlagOf(int index);
// 0 when no row has the flag.
int IndexOf(std::uint32_t flag);
// 1 when no row matches.
int MenuItemOf(int index);
// True for levels 0..40.
bool MayUseLowLevel(int level);

} // namespace chat_channels
