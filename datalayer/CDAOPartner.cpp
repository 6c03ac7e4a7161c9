#include "datalayer/CDAOPartner.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

void CDAOPartner::RegisterIntake(datalayer::DataIntake& intake) {
    // [u32 talent id][u32 owner id][i32 level][i32 slot][i32 bank]: one innate's state
    intake.On(msg::kTalentOneDetail, [this](engine::MessageReader& r) {
        TalentRecord t;
        t.talentId = static_cast<std::int32_t>(r.TakeBits(32));
        t.ownerId = r.TakeBits(32);
        t.level = static_cast<std::int32_t>(r.TakeBits(32));
        t.slot = static_cast<std::int32_t>(r.TakeBits(32));
        t.bank = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 654: innate record too short; ignored");
            return;
        }
        SetTalent(t);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { ClearTalents(); });
}
