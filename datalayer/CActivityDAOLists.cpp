// The activity list (522) and the instances' daily list (528) of the activity records.
#include <vector>

#include "datalayer/CActivityDAO.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

constexpr std::uint32_t kMsgActivityNotify = 522;     // INLMSG_ACTIVITY_NOTIFY
constexpr std::uint32_t kMsgInstanceListNotify = 528; // INLMSG_INSTANCE_LIST_NOTIFY
constexpr std::size_t kRemarkBytes = 256;

} // namespace

void CActivityDAO::RegisterListIntake(datalayer::DataIntake& intake) {
    // [u16 count] then per activity [i32 row value][u32 start][i32 used][i32 allowed][i32 activity id]
    // [u32 duration][text remark]. A list longer than the bound or cut short is refused whole.
    intake.On(kMsgActivityNotify, [this](engine::MessageReader& r) {
        const std::uint32_t count = r.TakeBits(16);
        if (r.Overrun()) return;
        if (count > kMaxListEntries) {
            datalayer::DataLog::Write("message 522: too many activities; refused");
            return;
        }
        std::vector<ActivityEntry> list(count);
        for (ActivityEntry& e : list) {
            e.rowValue = static_cast<std::int32_t>(r.TakeBits(32));
            e.startTime = r.TakeBits(32);
            e.timesUsed = static_cast<std::int32_t>(r.TakeBits(32));
            e.timesAllowed = static_cast<std::int32_t>(r.TakeBits(32));
            e.activityId = static_cast<std::int32_t>(r.TakeBits(32));
            e.duration = r.TakeBits(32);
            char remark[kRemarkBytes] = {};
            r.TakeText(remark, sizeof remark);
            e.remark = remark;
        }
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 522: activity list cut short; refused");
            return;
        }
        activityList_ = std::move(list);
    });
    // [u16 count] then per instance [i32 id][u32 used][u32 allowed][u32 unused].
    intake.On(kMsgInstanceListNotify, [this](engine::MessageReader& r) {
        const std::uint32_t count = r.TakeBits(16);
        if (r.Overrun()) return;
        if (count > kMaxListEntries) {
            datalayer::DataLog::Write("message 528: too many instances; refused");
            return;
        }
        std::vector<DailyEntry> list(count);
        for (DailyEntry& e : list) {
            e.instanceId = static_cast<std::int32_t>(r.TakeBits(32));
            e.timesUsed = r.TakeBits(32);
            e.timesAllowed = r.TakeBits(32);
            e.unused = r.TakeBits(32);
        }
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 528: daily list cut short; refused");
            return;
        }
        dailyList_ = std::move(list);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        activityList_.clear();
        dailyList_.clear();
    });
}
