#include "datalayer/CCurrencyManageSpec.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {
constexpr std::uint32_t kMsgGamePointNotify = 321; // INLMSG_CURRENCY_NOTIFY_GAME_POINT
constexpr std::uint32_t kMsgRateNotify = 324;      // INLMSG_CURRENCY_RATE_NOTIFY
} // namespace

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
        // The preferences are optional, but a message that holds part of them is cut: refused whole.
        const bool preferences = !r.AtEnd();
        const std::uint8_t gold = preferences ? static_cast<std::uint8_t>(r.TakeBits(8)) : 0;
        const std::uint8_t silver = preferences ? static_cast<std::uint8_t>(r.TakeBits(8)) : 0;
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 322: preferences cut short; ignored");
            return;
        }
        balance_ = b;
        if (preferences) SetCurrencyFlags(gold, silver);
    });
    // [i64 game points].
    intake.On(kMsgGamePointNotify, [this](engine::MessageReader& r) {
        const auto points = static_cast<std::int64_t>(r.TakeBits64(64));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 321: game points too short; ignored");
            return;
        }
        gamePoints_ = points;
    });
    // [i32 gold per game point][i32 silver per gold][i32 silver tickets per gold ticket].
    intake.On(kMsgRateNotify, [this](engine::MessageReader& r) {
        const auto point = static_cast<std::int32_t>(r.TakeBits(32));
        const auto gold = static_cast<std::int32_t>(r.TakeBits(32));
        const auto ticket = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 324: rates too short; ignored");
            return;
        }
        goldPerPoint_ = point;
        silverPerGold_ = gold;
        silverTicketPerGoldTicket_ = ticket;
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        balance_ = CurrencyBalance{};
        gamePoints_ = 0;
        SetCurrencyFlags(0, 0);
    });
}
