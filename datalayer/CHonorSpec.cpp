/*
 * Copies the server's honour counters into counters_ and zeroes them on logout.
 */
#include "datalayer/CHonorSpec.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

void CHonorSpec::RegisterIntake(datalayer::DataIntake& intake) {
    intake.On(msg::kNotifyCharGlory, [this](engine::MessageReader& r) {
        // Read into a local array first, so a message with fewer than 44 bytes (11 counters of 4)
        // changes neither the counters nor hasRecord_.
        std::int32_t read[kCounterCount] = {};
        for (std::int32_t& v : read) v = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 463: honour counters cut short; refused");
            return;
        }
        // This also overwrites a value set through SetHonorPoints.
        for (int i = 0; i < kCounterCount; ++i) counters_[i] = read[i];
        hasRecord_ = true;
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        for (std::int32_t& v : counters_) v = 0;
        hasRecord_ = false;
    });
}
