/*
 * Turns the network lag message into the stored server clock.
 */
#include "datalayer/CSystemInfoSpec.h"

#include "datalayer/DataIntake.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

void CSystemInfoSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u32 lag][u32 server time, seconds]
    intake.On(datalayer::msg::kNetLagInfo, [this](engine::MessageReader& r) {
        r.TakeBits(32);
        const std::uint32_t seconds = r.TakeBits(32);
        // Widened before multiplying: 1700000000 s becomes 1700000000000 ms, beyond 32 bits. A cut
        // message keeps the old time.
        if (!r.Overrun()) serverTimeMs_ = static_cast<std::int64_t>(seconds) * 1000;
    });
}
