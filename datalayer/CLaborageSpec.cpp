#include "datalayer/CLaborageSpec.h"

#include <cstring>

#include "datalayer/PayloadCodec.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

constexpr std::uint32_t kMsgLaborageInfo = 755; // INLMSG_CLIENT_LABORAGE_INFO_RESPONSE

} // namespace

bool CLaborageSpec::IsClaimConfirmNeeded(int kind) const {
    if (kind == kWeekly) return (confirmKinds_ & 1u) != 0;
    if (kind == kDaily) return (confirmKinds_ & 2u) != 0;
    return false;
}

std::int64_t CLaborageSpec::GetDailySalary(const PlayerRecord*, int) const {
    return dailySalary_;
}

std::int64_t CLaborageSpec::GetNextRankDailySalary(const PlayerRecord*, int) const {
    return nextRankDailySalary_;
}

void CLaborageSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [1 open flag] | [u32 last week's points][u32 this week's][u32 today's][u32 daily pool]
    // [u32 weekly claimable][f32 daily switch][f32 weekly switch][i64 weekly part 1][i64 weekly part 2]
    // [i64 daily salary][i64 next rank's daily salary][u8 confirm: bit 0 weekly, bit 1 daily].
    // Without the figures the last ones stay; cut figures change nothing.
    intake.On(kMsgLaborageInfo, [this](engine::MessageReader& r) {
        r.TakeBits(1);
        if (r.Overrun()) return;
        CLaborageSpec next;
        next.lastWeekPoints_ = r.TakeBits(32);
        if (r.Overrun()) return;
        next.thisWeekPoints_ = r.TakeBits(32);
        next.todayPoints_ = r.TakeBits(32);
        next.dailyPool_ = r.TakeBits(32);
        next.weeklyClaimable_ = r.TakeBits(32);
        next.dailySwitch_ = datalayer::PayloadCodec::ReadF32(r);
        next.weeklySwitch_ = datalayer::PayloadCodec::ReadF32(r);
        next.weeklyPart1_ = static_cast<std::int64_t>(r.TakeBits64(64));
        next.weeklyPart2_ = static_cast<std::int64_t>(r.TakeBits64(64));
        next.dailySalary_ = static_cast<std::int64_t>(r.TakeBits64(64));
        next.nextRankDailySalary_ = static_cast<std::int64_t>(r.TakeBits64(64));
        next.confirmKinds_ = r.TakeBits(8);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 755: salary figures cut short; refused");
            return;
        }
        *this = next;
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { Clear(); });
}
