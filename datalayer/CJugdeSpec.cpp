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

// [item][u8 kind], then for kind 11 the 129 bytes of the trump record, for kind 47 the 152 bytes of the
// partner record.
bool ReadRecord(engine::MessageReader& r, AppraisalItemRecord& record) {
    if (!datalayer::PayloadCodec::ReadItem(r, record.item)) return false;
    record.kind = static_cast<std::uint8_t>(r.TakeBits(8));
    if (record.kind == AppraisalItemRecord::kTrumpCard) {
        TrumpRecord::Bytes b{};
        r.TakeData(b.data(), b.size() * 8);
        record.trump = TrumpRecord::FromBytes(b.data(), b.size());
    } else if (record.kind == AppraisalItemRecord::kPartner) {
        PartnerRecord::Bytes b{};
        r.TakeData(b.data(), b.size() * 8);
        record.partner = PartnerRecord::FromBytes(b.data(), b.size());
    }
    return !r.Overrun();
}

} // namespace

void CJugdeSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u16 n][n x record]: the list replaces the last one (a cut list changes nothing).
    intake.On(kMsgJudgeItemList, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        if (r.Overrun()) return;
        if (n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 454: " + std::to_string(n) + " records; refused");
            return;
        }
        std::vector<AppraisalItemRecord> records(n);
        for (AppraisalItemRecord& record : records) {
            if (!ReadRecord(r, record)) {
                datalayer::DataLog::Write("message 454: list too short; refused");
                return;
            }
        }
        records_ = std::move(records);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { records_.clear(); });
}
