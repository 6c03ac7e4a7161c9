#include "datalayer/CCurrencyManageSpec.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "engine/LTMessage.h"

namespace {

constexpr std::uint32_t kMsgCurrencyNotify = 322; // INLMSG_CURRENCY_NOTIFY

} // namespace

void CCurrencyManageSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u64 gold][u64 gold tickets][u64 silver][u64 silver tickets][u8 gold preference][u8 silver preference]
    intake.On(kMsgCurrencyNotify, [this](engine::MessageReader& r) {
        CurrencyBalance balance;
        balance.gold = static_cast<std::int64_t>(r.TakeBits64(64));
        balance.goldTicket = static_cast<std::int64_t>(r.TakeBits64(64));
        balance.silver = static_cast<std::int64_t>(r.TakeBits64(64));
        balance.silverTicket = static_cast<std::int64_t>(r.TakeBits64(64));
        const auto gold = static_cast<std::uint8_t>(r.TakeBits(8));
        const auto silver = static_cast<std::uint8_t>(r.TakeBits(8));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 322: too short; ignored");
            return;
        }
        balance_ = balance;
        SetCurrencyFlags(gold, silver);
    });
}
