/*
 * Holds the account's characters for lookup by position or id. The pick list replaces them whole,
 * an approved deletion takes one out, and account logout or return to login empties the list.
 * Positions follow the order of the message, and a deletion moves the later characters down by
 * one, so an index kept across it may name another character. Pointers from GetCharacter reach
 * into the vector and hold only until the list next changes.
 */
#include "datalayer/CCharListInfoSpec.h"

#include <algorithm>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

namespace {

// The smallest entry: five 32-bit fields and an empty name (its terminating byte).
constexpr std::size_t kMinEntryBits = 5 * 32 + 8;

} // namespace

const CharListEntry* CCharListInfoSpec::GetCharacter(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= characters_.size()) return nullptr;
    return &characters_[static_cast<std::size_t>(index)];
}

bool CCharListInfoSpec::HasCharacter(std::uint32_t characterId) const {
    return std::any_of(characters_.begin(), characters_.end(),
                       [characterId](const CharListEntry& c) { return c.characterId == characterId; });
}

void CCharListInfoSpec::Clear() {
    characters_.clear();
}

void CCharListInfoSpec::RegisterIntake(datalayer::DataIntake& intake) {
    namespace msg = datalayer::msg;
    // [u16 n][n x {u32 id, text name, u32 profession, u32 level, u32 last position, u32 deletion end}]
    intake.On(msg::kCharPickInfoList, [this](engine::MessageReader& r) {
        const std::uint32_t count = r.TakeBits(16);
        // Each entry takes at least 168 bits, so a count of 10 needs 1680 bits still unread.
        // Testing this first keeps an impossible count from reserving memory.
        if (r.Overrun() || std::size_t(count) * kMinEntryBits > r.BitSize() - r.Tell()) {
            datalayer::DataLog::Write("INLMSG_CHAR_PICKINFOLIST: character list cut short; refused");
            // A count the payload cannot hold is a cut message: read past its end so the reader says so.
            r.Seek(r.BitSize());
            r.TakeBits(1);
            return;
        }
        std::vector<CharListEntry> list;
        list.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            CharListEntry c;
            c.characterId = r.TakeBits(32);
            c.name = r.TakeString();
            c.profession = static_cast<std::int32_t>(r.TakeBits(32));
            c.level = static_cast<std::int32_t>(r.TakeBits(32));
            c.lastPosition = static_cast<std::int32_t>(r.TakeBits(32));
            c.deletionEnd = r.TakeBits(32);
            list.push_back(std::move(c));
        }
        // Still needed after the size test, which assumes empty names: two entries pass with 336
        // bits left, but a three-letter name adds 24 bits and runs past the end.
        if (r.Overrun()) {
            datalayer::DataLog::Write("INLMSG_CHAR_PICKINFOLIST: character list cut short; refused");
            return;
        }
        characters_ = std::move(list);
    });
    // [u32 character id]
    intake.On(msg::kCharDeleteApproved, [this](engine::MessageReader& r) {
        const std::uint32_t id = r.TakeBits(32);
        if (r.Overrun()) {
            datalayer::DataLog::Write("INLMSG_CHARDELETE_APPROVED: no character id; refused");
            return;
        }
        // The remaining characters keep their order, and an id that is not listed removes nothing.
        characters_.erase(std::remove_if(characters_.begin(), characters_.end(),
                                         [id](const CharListEntry& c) { return c.characterId == id; }),
                          characters_.end());
    });
    intake.On(msg::kAccountLogout, [this](engine::MessageReader&) { Clear(); });
    intake.On(msg::kReturnToLogin, [this](engine::MessageReader&) { Clear(); });
}
