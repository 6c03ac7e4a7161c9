#include "datalayer/CPVPContestDAO.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

const ContestPointSide* CPVPContestDAO::GetContestSide(std::int32_t pointId) const {
    auto it = sides_.find(pointId);
    return it == sides_.end() ? nullptr : it->second.get();
}

void CPVPContestDAO::RegisterIntake(datalayer::DataIntake& intake) {
    // [u16 count][count x {u32 point id, text holder, u32 side, u32 state, u32 start, u32 end, text extra}]
    intake.On(msg::kPvpContestStandInfo, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            ContestPointSide s;
            s.pointId = static_cast<std::int32_t>(r.TakeBits(32));
            s.holder = r.TakeString();
            s.side = static_cast<std::int32_t>(r.TakeBits(32));
            s.state = static_cast<std::int32_t>(r.TakeBits(32));
            s.start = r.TakeBits(32);
            s.end = r.TakeBits(32);
            s.extraLine = r.TakeString();
            if (r.Overrun()) {
                datalayer::DataLog::Write("message 274: point list too short; the rest ignored");
                return;
            }
            auto& slot = sides_[s.pointId];
            if (slot)
                *slot = std::move(s);
            else
                slot = std::make_unique<ContestPointSide>(std::move(s));
        }
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { sides_.clear(); });
}
