#include "datalayer/CCurrencyManageSpec.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

void CCurrencyManageSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [i64 gold][i64 gold tickets][i64 silver][i64 silver tickets], then optionally [u8 prefer gold
    // tickets][u8 prefer silver tickets].
    intake.On(msg::kCurrencyNotify, [this](engine::MessageReader& r) {
        CurrencyBalance b;
        b.gold = static_cast<std::int64_t>(r.TakeBits64(64));
        b.goldTicket = static_cast<std::int64_t>(r.TakeBits64(64));
        b.silver = static_cast<std::int64_t>(r.TakeBits64(64));
        b.silverTicket = static_cast<std::int64_t>(r.TakeBits64(64));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 322: balances too short; ignored");
            return;
        }
        balance_ = b;
        if (r.AtEnd()) return;
        const std::uint8_t gold = static_cast<std::uint8_t>(r.TakeBits(8));
        const std::uint8_t silver = static_cast<std::uint8_t>(r.TakeBits(8));
        if (!r.Overrun()) SetCurrencyFlags(gold, silver);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        balance_ = CurrencyBalance{};
        SetCurrencyFlags(0, 0);
    });
}
