// How a chat channel's lines look and sound: the channel image, the colour style of its texts, their font
// style and the sound of a received line (0 none). Keyed by the channel flag; flag 0 is the fallback of
// flags without a row.
#pragma once

#include <cstdint>

struct ChatChannelTemplate {
    std::uint32_t flag = 0;
    std::int32_t imageId = 0;
    std::int32_t colorStyle = 0;
    std::int32_t fontStyle = 0;
    std::int32_t sound = 0;
};
