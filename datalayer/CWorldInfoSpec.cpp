/*
 * Tracks the current map code from the server's map message; logout sets it to 0, which makes the
 * map id 0 too.
 */
#include "datalayer/CWorldInfoSpec.h"

#include "datalayer/DataIntake.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

void CWorldInfoSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u32 map code]
    intake.On(datalayer::msg::kMapUpdateMapId, [this](engine::MessageReader& r) {
        const std::uint32_t code = r.TakeBits(32);
        // A cut message leaves the previous code.
        if (!r.Overrun()) mapCode_ = code;
    });
    intake.On(datalayer::msg::kPlayerLogout, [this](engine::MessageReader&) { mapCode_ = 0; });
}
