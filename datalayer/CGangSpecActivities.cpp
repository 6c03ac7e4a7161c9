// The gang's activities: what the server scheduled, the time slots and the activities on offer.
#include "datalayer/CGangSpec.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/ReadActivityRecord.h"
#include "engine/LTMessage.h"

namespace {
constexpr std::uint32_t kGuildActList = 562;     // INLMSG_NOTIFY_GUILD_ACT_LIST
constexpr std::uint32_t kGuildActTimes = 563;    // INLMSG_NOTIFY_GUILD_ACT_TIMES
constexpr std::uint32_t kGuildActTemplate = 564; // INLMSG_NOTIFY_GUILD_ACT_TEMPLATE
constexpr unsigned kMax = datalayer::PayloadCodec::kMaxListCount;
} // namespace

void CGangSpec::RegisterActivityIntake(datalayer::DataIntake& intake) {
    // [u16 n][n x activity record]: the gang's scheduled activities, replaced whole.
    intake.On(kGuildActList, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        if (n > kMax) {
            datalayer::DataLog::Write("message 562: too many activities; ignored");
            return;
        }
        std::vector<ActivityRecord> list(n);
        for (ActivityRecord& record : list) ReadActivityRecord(r, record);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 562: activity list too short; ignored");
            return;
        }
        activityList_ = std::move(list);
    });
    // [u16 n][n x u32 time slot]
    intake.On(kGuildActTimes, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        std::vector<std::uint32_t> times;
        for (unsigned i = 0; i < n && i < kMax; ++i) times.push_back(r.TakeBits(32));
        if (r.Overrun() || n > kMax) {
            datalayer::DataLog::Write("message 563: time slots cut short; ignored");
            return;
        }
        activityTimes_ = std::move(times);
    });
    // [u16 n][n x {u32 activity id, i32 cost, i32 level low, i32 level high, i32 count a, i32 count b, text name}]
    intake.On(kGuildActTemplate, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        std::vector<GangActivityTemplate> list;
        for (unsigned i = 0; i < n && i < kMax; ++i) {
            GangActivityTemplate t;
            for (std::int32_t* field : {&t.activityId, &t.cost, &t.levelLow, &t.levelHigh, &t.countA, &t.countB})
                *field = static_cast<std::int32_t>(r.TakeBits(32));
            t.name = r.TakeString();
            list.push_back(std::move(t));
        }
        if (r.Overrun() || n > kMax) {
            datalayer::DataLog::Write("message 564: activity templates cut short; ignored");
            return;
        }
        activityTemplates_ = std::move(list);
    });
    intake.On(datalayer::msg::kPlayerLogout, [this](engine::MessageReader&) {
        activityList_.clear();
        activityTimes_.clear();
        activityTemplates_.clear();
    });
}
