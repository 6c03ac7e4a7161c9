/*
 * Keeps teleport places in a map that the server's list message replaces as a whole and a logout
 * empties. Lookups return pointers into that map, so a pointer must not be kept across either
 * message.
 */
#include "datalayer/CDAOBee.h"

#include <cstring>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

const TeleportRecord* CDAOBee::GetTeleportRecord(std::int32_t index) const {
    auto it = records_.find(index);
    return it == records_.end() ? nullptr : &it->second;
}

void CDAOBee::RegisterIntake(datalayer::DataIntake& intake) {
    // [u16 n][n x {u32 record index, u32 map id, f32 x, f32 z, text name}]: the recorded places, replaced whole.
    intake.On(msg::kBeeRecordListNotify, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        std::map<std::int32_t, TeleportRecord> list;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            const std::int32_t index = static_cast<std::int32_t>(r.TakeBits(32));
            TeleportRecord record;
            record.mapId = static_cast<std::int32_t>(r.TakeBits(32));
            // The wire carries the float's bits as an integer; memcpy reinterprets them without
            // converting the value, so 0x3F800000 becomes 1.0.
            for (float* f : {&record.x, &record.z}) {
                const std::uint32_t bits = r.TakeBits(32);
                std::memcpy(f, &bits, sizeof *f);
            }
            record.name = r.TakeString();
            list[index] = std::move(record);
        }
        // Tested before records_ is touched. A count above the cap is refused too, since the loop
        // stopped before the end of such a list; a count of 0 passes and empties the map.
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 625: record list too short; ignored");
            return;
        }
        records_ = std::move(list);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { records_.clear(); });
}
