/*
 * Stores the refining furnace and the finished products of characters, taken from messages 636 and
 * 638, and answers questions about them. Both handlers read into a local list, reject the message
 * on a bad count or a short read, and then hand the list to a setter that replaces the character's
 * former one. Furnaces and products are kept in separate maps, so either may be known without the
 * other. Look-ups of single slots go through GetRefineRecord, and logout empties both maps.
 */
#include "datalayer/CDAORefine.h"

#include <string>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

// A furnace reported with no used slots gives an empty list, not null. The pointer leads into the
// map entry, so a later message 636 for the same character changes the list behind it.
const std::vector<FurnaceSlot>* CDAORefine::GetRefineRecord(std::uint32_t characterId) const {
    const auto it = furnaces_.find(characterId);
    return it == furnaces_.end() ? nullptr : &it->second.slots;
}

const FurnaceSlot* CDAORefine::GetRefineSlot(std::uint32_t characterId, std::uint32_t high, std::int32_t slot) const {
    if (high != 0) return nullptr;
    const std::vector<FurnaceSlot>* record = GetRefineRecord(characterId);
    if (!record) return nullptr;
    // The list holds just the used slots in message order, so a slot number is no index into it
    // and has to be searched for.
    for (const FurnaceSlot& s : *record)
        if (s.slot == slot) return &s;
    return nullptr;
}

std::int32_t CDAORefine::GetRefineSlotState(std::uint32_t characterId, std::uint32_t high, std::int32_t slot) const {
    const FurnaceSlot* s = GetRefineSlot(characterId, high, slot);
    return s ? s->state : 0;
}

// The shared empty list lets an unknown character be answered by reference, without adding an
// entry to the map.
const std::vector<RefineProductEntry>& CDAORefine::GetRefineProduct(std::uint32_t characterId) const {
    static const std::vector<RefineProductEntry> kNone;
    const auto it = products_.find(characterId);
    return it == products_.end() ? kNone : it->second;
}

bool CDAORefine::IsRefining(std::uint32_t characterId) const {
    const auto it = furnaces_.find(characterId);
    return it != furnaces_.end() && it->second.refining;
}

// Indexing the map creates the furnace on the first message; slots and mark are replaced together,
// so they come from the same message.
void CDAORefine::SetRefineRecord(std::uint32_t characterId, std::vector<FurnaceSlot> slots, bool refining) {
    Furnace& f = furnaces_[characterId];
    f.slots = std::move(slots);
    f.refining = refining;
}

void CDAORefine::SetRefineProduct(std::uint32_t characterId, std::vector<RefineProductEntry> products) {
    products_[characterId] = std::move(products);
}

void CDAORefine::Clear() {
    furnaces_.clear();
    products_.clear();
}

void CDAORefine::RegisterIntake(datalayer::DataIntake& intake) {
    // [u32 character id][u32 something to pick up][u32 count] then count x [slot][item template][state][flags]:
    // the character's whole furnace; optionally followed by count x [product template][remaining seconds],
    // what the slots' tooltips tell.
    intake.On(msg::kRefineFurnaceNotify, [this](engine::MessageReader& r) {
        const std::uint32_t characterId = r.TakeBits(32);
        const bool refining = r.TakeBits(32) != 0;
        const std::uint32_t count = r.TakeBits(32);
        // A count of 15 passes and 16 is refused, which bounds the loop before it starts.
        if (r.Overrun() || count > static_cast<std::uint32_t>(kFurnaceSlots)) {
            datalayer::DataLog::Write("message 636: furnace record malformed; ignored");
            return;
        }
        std::vector<FurnaceSlot> slots;
        for (std::uint32_t i = 0; i < count; ++i) {
            FurnaceSlot s;
            s.slot = static_cast<std::int32_t>(r.TakeBits(32));
            s.itemTemplateId = static_cast<std::int32_t>(r.TakeBits(32));
            s.state = static_cast<std::int32_t>(r.TakeBits(32));
            s.flags = static_cast<std::int32_t>(r.TakeBits(32));
            // Slot numbers run from 0 to 14; one outside drops the whole message, and the furnace
            // known before stays.
            if (s.slot < 0 || s.slot >= kFurnaceSlots) {
                datalayer::DataLog::Write("message 636: furnace slot " + std::to_string(s.slot) + " out of range; ignored");
                return;
            }
            slots.push_back(s);
        }
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 636: furnace record too short; ignored");
            return;
        }
        // Data left at this point means the long form with tooltip details, which come in a second
        // block after the slots and not beside each of them.
        if (!r.AtEnd()) {
            for (FurnaceSlot& s : slots) {
                s.productTemplateId = static_cast<std::int32_t>(r.TakeBits(32));
                s.remainingSeconds = static_cast<std::int32_t>(r.TakeBits(32));
                s.detailed = true;
            }
            // Short details cost the whole message, including the slots that were read well.
            if (r.Overrun()) {
                datalayer::DataLog::Write("message 636: slot details too short; ignored");
                return;
            }
        }
        SetRefineRecord(characterId, std::move(slots), refining);
    });
    // [u32 character id][u32 count] then count x [slot][product item template]: the finished products;
    // optionally followed by count x [product template][6 x {base, extra, amount}] (naza, experience, four
    // items), what the products' tooltips tell.
    intake.On(msg::kRefineProductNotify, [this](engine::MessageReader& r) {
        const std::uint32_t characterId = r.TakeBits(32);
        const std::uint32_t count = r.TakeBits(32);
        if (r.Overrun() || count > static_cast<std::uint32_t>(kFurnaceSlots)) {
            datalayer::DataLog::Write("message 638: product list malformed; ignored");
            return;
        }
        std::vector<RefineProductEntry> products;
        for (std::uint32_t i = 0; i < count; ++i) {
            RefineProductEntry e;
            e.slot = static_cast<std::int32_t>(r.TakeBits(32));
            e.itemTemplateId = static_cast<std::int32_t>(r.TakeBits(32));
            products.push_back(e);
        }
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 638: product list too short; ignored");
            return;
        }
        if (!r.AtEnd()) {
            // A product's details are one template id and 6 x 3 amounts, 19 values of 32 bits;
            // detailed marks that they came.
            for (RefineProductEntry& e : products) {
                e.productTemplateId = static_cast<std::int32_t>(r.TakeBits(32));
                for (RefineProductRecord::Amounts& a : e.products) {
                    a.base = static_cast<std::int32_t>(r.TakeBits(32));
                    a.extra = static_cast<std::int32_t>(r.TakeBits(32));
                    a.amount = static_cast<std::int32_t>(r.TakeBits(32));
                }
                e.detailed = true;
            }
            if (r.Overrun()) {
                datalayer::DataLog::Write("message 638: product details too short; ignored");
                return;
            }
        }
        SetRefineProduct(characterId, std::move(products));
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { Clear(); });
}
