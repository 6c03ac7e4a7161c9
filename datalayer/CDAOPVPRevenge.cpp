#include "datalayer/CDAOPVPRevenge.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

// {u32 record id, u32 unused, u32 first id, text first name, u32 second id, text second name, u32 place id,
//  text place name, u32 time, u32 line}
bool TakeRecord(engine::MessageReader& r, RevengeRecord& out) {
    out.recordId = static_cast<std::int32_t>(r.TakeBits(32));
    out.unused = static_cast<std::int32_t>(r.TakeBits(32));
    out.firstId = static_cast<std::int32_t>(r.TakeBits(32));
    out.firstName = r.TakeString();
    out.secondId = static_cast<std::int32_t>(r.TakeBits(32));
    out.secondName = r.TakeString();
    out.placeId = static_cast<std::int32_t>(r.TakeBits(32));
    out.placeName = r.TakeString();
    out.time = static_cast<std::int32_t>(r.TakeBits(32));
    out.line = static_cast<std::int32_t>(r.TakeBits(32));
    return !r.Overrun();
}

} // namespace

void CDAOPVPRevenge::RegisterIntake(datalayer::DataIntake& intake) {
    // [i32 cost][u16 count][count x record]: the whole list, oldest first.
    intake.On(msg::kPvpRevengeList, [this](engine::MessageReader& r) {
        const auto cost = static_cast<std::int32_t>(r.TakeBits(32));
        const unsigned n = r.TakeBits(16);
        if (r.Overrun()) return;
        std::vector<RevengeRecord> records;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            RevengeRecord rec;
            if (!TakeRecord(r, rec)) {
                datalayer::DataLog::Write("message 597: revenge list too short; refused");
                return;
            }
            records.push_back(std::move(rec));
        }
        cost_ = cost;
        records_ = std::move(records);
    });
    // [u32 full][record]: the newest record; with full = 1 the oldest leaves the list first.
    intake.On(msg::kPvpRevengeNotify, [this](engine::MessageReader& r) {
        const std::uint32_t full = r.TakeBits(32);
        RevengeRecord rec;
        if (!TakeRecord(r, rec)) {
            datalayer::DataLog::Write("message 596: revenge record too short; refused");
            return;
        }
        // A notice repeated for a record already held changes that record in its place: the list neither
        // loses its oldest record nor holds the kill twice.
        for (RevengeRecord& held : records_)
            if (held.recordId == rec.recordId) {
                held = std::move(rec);
                return;
            }
        if (full == 1 && !records_.empty()) records_.erase(records_.begin());
        records_.push_back(std::move(rec));
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { records_.clear(); });
}
