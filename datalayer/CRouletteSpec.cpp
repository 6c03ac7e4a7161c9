/*
 * Takes the server's roulette list into a local vector and swaps it in whole once each item was
 * read. A refused list therefore leaves the previous one standing, and logout empties it.
 */
#include "datalayer/CRouletteSpec.h"

#include <string>
#include <utility>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {
constexpr std::uint32_t kMsgRouletteItemList = 471; // INLMSG_ROULETTE_ITEM_LIST
} // namespace

void CRouletteSpec::RegisterIntake(datalayer::DataIntake& intake) {
    intake.On(kMsgRouletteItemList, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        if (r.Overrun()) return;
        // Checked before the vector is sized by n: 17 items pass, 18 are refused.
        if (n > kMaxItems) {
            datalayer::DataLog::Write("message 471: " + std::to_string(n) + " items; refused");
            return;
        }
        std::vector<ItemInstanceRecord> items(n);
        for (ItemInstanceRecord& item : items) {
            // A single unreadable item refuses the list, since a gap would shift the prizes'
            // positions.
            if (!datalayer::PayloadCodec::ReadItem(r, item)) {
                datalayer::DataLog::Write("message 471: list too short; refused");
                return;
            }
        }
        items_ = std::move(items);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { items_.clear(); });
}
