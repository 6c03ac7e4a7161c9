/*
 * Holds the latest appraisal list from the server: the handler decodes the records into a local
 * vector and moves it over records_ only when the last one has been read, and logout empties it.
 */
#include "datalayer/CJugdeSpec.h"

#include <array>
#include <string>
#include <utility>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

constexpr std::uint32_t kMsgJudgeItemList = 454; // INLMSG_JUDGE_ITEMLIST_NOTIFY

} // namespace

void CJugdeSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u16 n][n x record]: the list replaces the last one (a cut list changes nothing).
    intake.On(kMsgJudgeItemList, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        if (r.Overrun()) return;
        // Tested before the vector is sized, so an oversized count allocates nothing; a count
        // equal to the limit passes.
        if (n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 454: " + std::to_string(n) + " records; refused");
            return;
        }
        std::vector<AppraisalItemRecord> records(n);
        for (AppraisalItemRecord& record : records) {
            if (!datalayer::PayloadCodec::ReadKindedItem(r, record)) {
                datalayer::DataLog::Write("message 454: list too short; refused");
                return;
            }
        }
        // A list of 0 records also gets here and clears the appraisal.
        records_ = std::move(records);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { records_.clear(); });
}
