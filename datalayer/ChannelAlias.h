// The typed aliases that switch the chat input to a channel ("null" or empty: none).
#pragma once

#include <cstdint>
#include <string>

struct ChannelAlias {
    std::uint32_t flag = 0;
    std::string alias1; // UTF-8
    std::string alias2; // UTF-8
};
