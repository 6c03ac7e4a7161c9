/*
 * Merges the server's reputation entries into the stored values one at a time, and drops them all
 * at logout.
 */
#include "datalayer/CReputationSpec.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

void CReputationSpec::RegisterIntake(datalayer::DataIntake& intake) {
    intake.On(msg::kCharRenown, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        if (r.Overrun()) return;
        // Entries beyond the cap are left unread; those up to it still count.
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            const auto id = static_cast<std::int32_t>(r.TakeBits(32));
            const auto value = static_cast<std::int32_t>(r.TakeBits(32));
            // Tested before the pair is stored, so a half-read entry never reaches the map.
            if (r.Overrun()) {
                datalayer::DataLog::Write("message 316: reputation list cut short; the rest refused");
                return;
            }
            SetReputation(id, value);
        }
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { Clear(); });
}
