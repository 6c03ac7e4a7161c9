// The person record and relation entries as the server sends them, for the sociality tests.
#pragma once

#include <cstdint>
#include <string>

#include "datalayer/SocialityPerson.h"
#include "engine/LTMessage.h"

namespace socialtest {

// Sex, line and profession are fixed at 1, and fields not set here keep the defaults of
// SocialityPerson; a test needing others changes the returned copy.
inline SocialityPerson Person(std::uint32_t id, const std::string& name, bool online = true, int level = 30) {
    SocialityPerson p;
    p.characterId = id;
    p.name = name;
    p.online = online ? 1 : 0;
    p.level = level;
    p.profession = 1;
    p.sex = 1;
    p.line = 1;
    return p;
}

// The fields go out in sequence without tags, so their order and widths must match what the reader
// takes.
inline void PutPerson(engine::MessageWriter& w, const SocialityPerson& p) {
    w.PutBits(p.characterId, 32);
    w.PutBits(p.online, 8);
    for (std::int32_t v : {p.sex, p.line, p.profession, p.clanPost, p.gangPost, p.clanFigure, p.gangFigure})
        w.PutBits(static_cast<std::uint32_t>(v), 32);
    // Level and title id get 16 bits each, unlike the 32-bit values around them, so 65535 is the
    // largest that fits.
    w.PutBits(static_cast<std::uint32_t>(p.level), 16);
    w.PutBits(static_cast<std::uint32_t>(p.titleId), 16);
    w.PutText(p.name.c_str());
    w.PutText(p.secondText.c_str());
    w.PutBits(p.flags, 32);
    w.PutBits(static_cast<std::uint32_t>(p.gameVipTitle), 32);
    w.PutBits(static_cast<std::uint32_t>(p.partnerVipTitle), 32);
    w.PutText(p.titleText.c_str());
    w.PutBits(p.gangFigure2, 32);
}

// One entry of message 174.
inline void PutRelation(engine::MessageWriter& w, const SocialityPerson& p, std::uint32_t flags,
                        std::int32_t friendship = 0) {
    // The person's own flags go out inside the record; the relation's flags follow it separately.
    PutPerson(w, p);
    w.PutBits(flags, 32);
    // The cast keeps the bit pattern of a negative friendship: -20 goes out as 4294967276.
    w.PutBits(static_cast<std::uint32_t>(friendship), 32);
}

} // namespace socialtest
