// The outcome of a tussle as INLMSG_TUSSLE_RESULT carries it, and the result dialog's text.
//   [u32 lost: 0 = won][u32 n] n x [u64 change]: low 8 bits the kind (0 experience, 1 glory, 2 level),
//   high 32 bits the signed amount; other kinds are skipped, a later change of a kind replaces an earlier.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDString.h"

namespace engine {
class MessageReader;
}

struct TussleResult {
    bool lost = false;
    std::int32_t experience = 0;
    std::int32_t glory = 0;
    std::int32_t level = 0;

    // A count of changes beyond what the message holds stops at its end; `whole` (when given) tells
    // whether the message held the flag, the count and every change it counts.
    static TussleResult Read(engine::MessageReader& reader, bool* whole = nullptr);
    // Whether a result belongs to the player now: between entering a tussle and leaving it.
    static bool Expected();
    // The headline (win or loss with the experience and glory texts) and the level line (empty when the
    // level did not change).
    CHUDString Headline() const;
    CHUDString LevelLine() const;
};
