#include "datalayer/CTrumpSpec.h"

#include <vector>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "engine/LTMessage.h"

namespace {

constexpr std::uint32_t kMsgTrumpDetailClear = 406; // INLMSG_TRUMP_DETAIL_CLEAR
constexpr std::uint32_t kMsgTrumpInfoUpdate = 417;  // INLMSG_TRUMP_INFO_UPDATE
constexpr std::uint32_t kMsgTrumpSynthResult = 420; // INLMSG_TRUMP_SYNTH_RESULT
constexpr unsigned kMaxTrumpList = 4096;

// One 129-byte record; false when the message ends before it.
bool TakeTrump(engine::MessageReader& r, TrumpRecord& out) {
    TrumpRecord::Bytes bytes{};
    r.TakeData(bytes.data(), bytes.size() * 8);
    if (r.Overrun()) return false;
    out = TrumpRecord::FromBytes(bytes.data(), bytes.size());
    return true;
}

} // namespace

void CTrumpSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u16 n][n x 129-byte trump record]: the records stored under their keys (the others stay). A cut list
    // or a count beyond reason stores nothing.
    intake.On(kMsgTrumpDetailClear, [this](engine::MessageReader& r) {
        if (r.AtEnd()) return;
        const unsigned n = r.TakeBits(16);
        if (r.Overrun() || n > kMaxTrumpList) {
            datalayer::DataLog::Write("message 406: bad trump count; ignored");
            return;
        }
        std::vector<TrumpRecord> list(n);
        for (TrumpRecord& t : list) {
            if (!TakeTrump(r, t)) {
                datalayer::DataLog::Write("message 406: trump list cut short; ignored");
                return;
            }
        }
        for (const TrumpRecord& t : list) SetTrump(t);
    });
    // [u32 container][u32 slot][1 bit changed], then optionally the trump's record.
    intake.On(kMsgTrumpInfoUpdate, [this](engine::MessageReader& r) {
        r.TakeBits(32);
        r.TakeBits(32);
        r.TakeBits(1);
        if (r.Overrun() || r.AtEnd()) return;
        TrumpRecord t;
        if (!TakeTrump(r, t)) {
            datalayer::DataLog::Write("message 417: trump record cut short; ignored");
            return;
        }
        SetTrump(t);
    });
    // [u32 kind][1 bit success], then optionally the main trump's record after the synthesis.
    intake.On(kMsgTrumpSynthResult, [this](engine::MessageReader& r) {
        r.TakeBits(32);
        r.TakeBits(1);
        if (r.Overrun() || r.AtEnd()) return;
        TrumpRecord t;
        if (!TakeTrump(r, t)) {
            datalayer::DataLog::Write("message 420: trump record cut short; ignored");
            return;
        }
        SetTrump(t);
    });
}
