// A group of gang challenges as the challenge tree shows it: a root group (a kind of challenge the
// dialog's bars count) or a child of an earlier group.
#pragma once

#include <cstdint>
#include <string>

struct GuildChallengeGroup {
    std::int32_t id = 0;
    std::int32_t parentId = 0; // not an earlier group of the list: a root
    std::string name;          // UTF-8
};
