/*
 * Takes in the business inventory message: it marks the local character as trading, then stores
 * the market prices and sell factors that the getters hand out. The mark is set once the header is
 * read, so it stands even if the lists are absent or refused. Both lists are built as locals and
 * moved in together after the last test, so stored prices and factors come from the same message.
 */
#include "datalayer/CBusinessSpec.h"

#include <cstring>
#include <string>
#include <utility>

#include "datalayer/CGameStatusManage.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

constexpr std::uint32_t kMsgInventoryNotify = 543; // INLMSG_BUSINESS_INVENTORY_NOTIFY

} // namespace

void CBusinessSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u32 cash][u32 market][u8 flag], then [u16 n][n x {i32 position, i32 unit price}][u16 m][m x {i32
    // goods id, f32 factor}]: both lists replace the last ones (without them, or cut, nothing changes).
    intake.On(kMsgInventoryNotify, [this](engine::MessageReader& r) {
        // The three header fields are read only to step past their 72 bits to the lists.
        r.TakeBits(32);
        r.TakeBits(32);
        r.TakeBits(8);
        if (r.Overrun()) return;
        if (g_pGameStatusSpec && g_pServerObjectMgr)
            g_pGameStatusSpec->SetObjectStatus(g_pServerObjectMgr->GetLocalPlayerId(), 0,
                                               CGameStatusManage::kBusinessTrade, true);
        // Ending right after the header is a valid short form, so it returns without a log line
        // and the last lists stay.
        if (r.AtEnd()) return;
        const unsigned n = r.TakeBits(16);
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) return;
        std::vector<MarketPrice> prices(n);
        for (MarketPrice& p : prices) {
            p.position = static_cast<std::int32_t>(r.TakeBits(32));
            p.unitPrice = static_cast<std::int32_t>(r.TakeBits(32));
        }
        const unsigned m = r.TakeBits(16);
        // This test also covers the price entries, since the second count is read after them, and
        // it runs before that count sizes a vector.
        if (r.Overrun() || m > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 543: price list too short; refused");
            return;
        }
        std::vector<SellFactor> factors(m);
        for (SellFactor& f : factors) {
            f.goodsId = static_cast<std::int32_t>(r.TakeBits(32));
            f.factor = datalayer::PayloadCodec::ReadF32(r);
        }
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 543: sell factors too short; refused");
            return;
        }
        marketPrices = std::move(prices);
        sellFactors = std::move(factors);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        marketPrices.clear();
        sellFactors.clear();
    });
}
