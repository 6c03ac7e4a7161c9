/*
 * Keeps the player's activities, enrolment states and instance counters in step with the server's
 * messages and answers lookups on them. The two list messages replace their data whole, while the
 * two update messages change the entry of a single id. The handlers that take in data read into
 * locals and test Overrun before they touch a member, so a message cut short leaves the earlier
 * data standing. Enrolment states live in a map apart from the activity records, and both 522 and
 * 527 write it. The handlers capture this, so the object must live as long as the intake can call
 * them.
 */
#include "datalayer/CActivityDAO.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/ReadActivityRecord.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {
constexpr std::uint32_t kActivityNotify = 522;      // INLMSG_ACTIVITY_NOTIFY
constexpr std::uint32_t kActivityStateUpdate = 527; // INLMSG_ACTIVITY_STATE_UPDATE
constexpr std::uint32_t kInstanceListNotify = 528;  // INLMSG_INSTANCE_LIST_NOTIFY
constexpr std::uint32_t kInstanceInfoUp = 529;      // INLMSG_INSTANCE_INFO_FIELD_UP
} // namespace

// The result points into daily_, so it holds only until the list is replaced, cleared or grown;
// copy what must last longer.
const InstanceProgress* CActivityDAO::GetActivity(std::int32_t instanceId) const {
    for (const DailyEntry& entry : daily_)
        if (entry.instanceId == instanceId) return &entry;
    return nullptr;
}

void CActivityDAO::SetInstanceProgress(const InstanceProgress& progress) {
    for (DailyEntry& entry : daily_)
        if (entry.instanceId == progress.instanceId) {
            entry = progress;
            return;
        }
    // An unknown id goes to the end, while a known one is overwritten in place, so a progress
    // update never moves an existing entry.
    daily_.push_back(progress);
}

// An activity without a stored state reads as 0, the same as one whose stored state is 0. The
// lookup uses find so that asking does not add an entry.
std::uint8_t CActivityDAO::GetActivityState(std::int32_t activityId) const {
    auto it = states_.find(activityId);
    return it == states_.end() ? 0 : it->second;
}

void CActivityDAO::Clear() {
    activityCount_ = 0;
    activities_.clear();
    daily_.clear();
    states_.clear();
}

void CActivityDAO::RegisterIntake(datalayer::DataIntake& intake) {
    // [u16 n][n x {activity record, u8 enrolment state}]: the own activity list, replaced whole.
    intake.On(kActivityNotify, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        // Tested before the vector is sized, so an excessive count allocates nothing.
        if (n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 522: too many activities; ignored");
            return;
        }
        std::vector<ActivityRecord> list(n);
        std::map<std::int32_t, std::uint8_t> states;
        for (ActivityRecord& record : list) {
            ReadActivityRecord(r, record);
            // If an id occurs twice in the message, both records stay in the list but the later
            // state wins.
            states[record.id] = static_cast<std::uint8_t>(r.TakeBits(8));
        }
        // One test after the loop covers all the reads above it, so entries filled from beyond the
        // end are thrown away with the local list.
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 522: activity list too short; ignored");
            return;
        }
        activities_ = std::move(list);
        states_ = std::move(states);
    });
    // [u32 activity id][u16 status][u8 enrolment state]: one activity's state.
    intake.On(kActivityStateUpdate, [this](engine::MessageReader& r) {
        const auto id = static_cast<std::int32_t>(r.TakeBits(32));
        const auto status = static_cast<std::uint16_t>(r.TakeBits(16));
        const auto state = static_cast<std::uint8_t>(r.TakeBits(8));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 527: too short; ignored");
            return;
        }
        // The state is stored even when no listed activity has this id; the status, which lives in
        // the record, is then dropped.
        states_[id] = state;
        for (ActivityRecord& record : activities_)
            if (record.id == id) record.status = status;
    });
    // [u32 instance id][i32 done][i32 allowed][u32 entry step]: one instance's progress.
    intake.On(kInstanceInfoUp, [this](engine::MessageReader& r) {
        InstanceProgress progress;
        progress.instanceId = static_cast<std::int32_t>(r.TakeBits(32));
        progress.doneCount = static_cast<std::int32_t>(r.TakeBits(32));
        progress.totalCount = static_cast<std::int32_t>(r.TakeBits(32));
        progress.entryStep = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 529: too short; ignored");
            return;
        }
        SetInstanceProgress(progress);
    });
    // [u16 n][n x {u32 instance id, u32 times done, u32 times allowed, u32 unused}]: the daily list,
    // replaced whole.
    intake.On(kInstanceListNotify, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        if (n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 528: too many instances; ignored");
            return;
        }
        std::vector<DailyEntry> list(n);
        for (DailyEntry& entry : list) {
            entry.instanceId = static_cast<std::int32_t>(r.TakeBits(32));
            entry.doneCount = static_cast<std::int32_t>(r.TakeBits(32));
            entry.totalCount = static_cast<std::int32_t>(r.TakeBits(32));
            entry.entryStep = static_cast<std::int32_t>(r.TakeBits(32));
        }
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 528: daily list too short; ignored");
            return;
        }
        daily_ = std::move(list);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        // Clear also zeroes the activity count, which none of these messages sets, so it is
        // carried across the logout: a count of 3 is still 3 afterwards, with the lists and states
        // empty.
        const std::int32_t count = activityCount_;
        Clear();
        activityCount_ = count;
    });
}
