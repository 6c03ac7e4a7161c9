/*
 * Keeps the set of owned titles in step with the server: a full list replaces it, a single update
 * adds or removes one id, and logout empties it.
 */
#include "datalayer/CTitelSpec.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

void CTitelSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u16 count][count x u32 title id]: every owned title.
    intake.On(msg::kNotifyTitleInfo, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        if (r.Overrun()) return;
        // Filled aside, so a list cut short returns before the swap and leaves titles_ as it was.
        std::set<std::int32_t> titles;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            const auto id = static_cast<std::int32_t>(r.TakeBits(32));
            if (r.Overrun()) {
                datalayer::DataLog::Write("message 460: title list too short; refused");
                return;
            }
            titles.insert(id);
        }
        titles_ = std::move(titles);
    });
    // [u32 title id][u32 owned][u32 value]: one title gained (owned non-zero) or lost.
    intake.On(msg::kNotifyTitleUpdate, [this](engine::MessageReader& r) {
        const auto id = static_cast<std::int32_t>(r.TakeBits(32));
        const std::uint32_t owned = r.TakeBits(32);
        if (r.Overrun()) return;
        // The low byte alone decides: owned 1 adds the title, while 0x100 has a zero low byte and
        // removes it.
        if (owned & 0xFF)
            titles_.insert(id);
        else
            titles_.erase(id);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { titles_.clear(); });
}
