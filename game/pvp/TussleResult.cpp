/*
 * Decodes a tussle result from a message and turns it into the dialog's texts. Read fills the flag
 * and the three amounts; Headline and LevelLine then format them, passing the size without its
 * sign because the chosen string already tells the direction. Expected does not look at a result
 * at all but at the sign tracker's enabled flag.
 */
#include "game/pvp/TussleResult.h"

#include <cstdlib>

#include "engine/LTMessage.h"
#include "game/common/utlFormat.h"
#include "game/pvp/TussleSignTracker.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"

namespace {

constexpr unsigned kChangeBits = 64;

// Negates in unsigned arithmetic because -v would overflow for the smallest value, which comes
// back unchanged and still negative.
std::int32_t Magnitude(std::int32_t v) {
    return v < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v)) : v;
}

} // namespace

TussleResult TussleResult::Read(engine::MessageReader& reader, bool* whole) {
    TussleResult r;
    r.lost = reader.TakeBits(32) != 0;
    const std::uint32_t n = reader.TakeBits(32);
    if (whole) *whole = !reader.Overrun();
    for (std::uint32_t i = 0; i < n; ++i) {
        // Tested before each change, so a count that is too large ends the loop at the last whole
        // change.
        if (reader.Overrun() || reader.BitSize() < reader.Tell() + kChangeBits) {
            if (whole) *whole = false;
            break;
        }
        const std::uint64_t change = reader.TakeBits64(kChangeBits);
        // For example, 0xFFFFFFF600000001 is kind 1 with the amount -10.
        const auto amount = static_cast<std::int32_t>(static_cast<std::uint32_t>(change >> 32));
        switch (change & 0xFF) {
            case 0: r.experience = amount; break;
            case 1: r.glory = amount; break;
            case 2: r.level = amount; break;
            default: break;
        }
    }
    return r;
}

CHUDString TussleResult::Headline() const {
    CHUDString exp, gloryText;
    FormatHUDStringInt(exp, experience < 0 ? "IDS_DLGTUSSLE_RESULT_EXP_DOWN" : "IDS_DLGTUSSLE_RESULT_EXP_UP",
                       Magnitude(experience));
    FormatHUDStringInt(gloryText, "IDS_DLGTUSSLE_RESULT_GLORY_UP", Magnitude(glory));
    return platform::FormatWide(GetHUDString(lost ? "IDS_DLGTUSSLE_RESULT_LOST" : "IDS_DLGTUSSLE_RESULT_WIN"), exp,
                                gloryText);
}

CHUDString TussleResult::LevelLine() const {
    CHUDString out;
    if (level > 0)
        FormatHUDStringInt(out, "IDS_DLGTUSSLE_RESULT_LEVELUP", level);
    else if (level < 0)
        FormatHUDStringInt(out, "IDS_DLGTUSSLE_RESULT_LEVELDOWN", Magnitude(level));
    return out;
}

bool TussleResult::Expected() {
    const TussleSignTracker* tracker = TussleSignTracker_Instance();
    return tracker && tracker->enabled;
}
