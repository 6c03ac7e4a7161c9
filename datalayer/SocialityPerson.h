// A character the player's sociality lists know: friends, blacklist, enemies, clan and gang members.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

struct SocialityPerson {
    static constexpr std::uint32_t kFlagGangMuted = 16; // in `flags`: muted in the gang channel
    static constexpr std::uint32_t kFlagGangMonger = 1; // in `flags`: one of the gang's merchants

    SocialityPerson() = default;
    SocialityPerson(std::uint32_t id, std::string utf8Name) : characterId(id), name(std::move(utf8Name)) {}

    std::uint32_t characterId = 0;
    std::string name; // UTF-8
    std::int32_t level = 0;
    std::int32_t profession = 0;
    std::uint8_t online = 0; // nonzero while the person is logged in
    std::int32_t sex = 0;    // 2 female, anything else male
    std::int32_t line = 0;   // server line the person is on
    std::int32_t clanPost = 0;
    std::int32_t gangPost = 0; // 0..17
    std::int32_t clanFigure = 0;
    std::int32_t gangFigure = 0;
    std::int32_t titleId = 0;
    std::string secondText; // UTF-8, the enemies list's last column
    std::uint32_t flags = 0;
    std::int32_t gameVipTitle = 0;    // 0 = none
    std::int32_t partnerVipTitle = 0; // 0 = none
    std::string titleText;            // UTF-8, the argument of titles 100 and 101
    std::uint32_t gangFigure2 = 0;
    std::int32_t talentPoints = 0; // the person's partner talent (exercise) points, from their partner brief
};

// What the local player holds towards a character: relation bits (1 blacklist, 2 friend, 16 enemy,
// 64 feud) and the friendship value.
struct RelationEntry {
    std::uint32_t flags = 0;
    std::int32_t friendship = 0;
};
