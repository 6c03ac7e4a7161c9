/*
 * Mirrors the server's item containers and answers searches over them. The message handlers write
 * records through Slots, which creates a container on first use; the const queries go through
 * GetContainer, which never creates one. Slot locks, cooldowns and gained marks live in their own
 * collections beside the records, so replacing a record leaves them alone. The trade offers are
 * ordinary containers with handlers of their own, registered at the end of RegisterIntake.
 */
#include "datalayer/CItemDAO.h"

#include <cstring>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataIntake.h"
#include "datalayer/GameData.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

const std::vector<ItemInstanceRecord>& CItemDAO::GetContainer(int container) const {
    // One shared empty vector lets the method return a reference for an unknown container without
    // adding it to the map, so callers can loop over the result without a check.
    static const std::vector<ItemInstanceRecord> kEmpty;
    auto it = containers_.find(container);
    return it == containers_.end() ? kEmpty : it->second;
}

std::vector<ItemInstanceRecord>& CItemDAO::Slots(int container) {
    auto it = containers_.find(container);
    if (it == containers_.end()) {
        // The capacity is reserved only here, when the entry is created, so code that grows a
        // container must stay within kMaxSlots to keep record pointers valid.
        it = containers_.emplace(container, std::vector<ItemInstanceRecord>()).first;
        it->second.reserve(kMaxSlots); // never reallocates: record addresses stay valid
    }
    return it->second;
}

const ItemInstanceRecord* CItemDAO::GetItem(int container, int slot) const {
    const auto& c = GetContainer(container);
    // The range test must come before the index. A slot past the opened ones and an opened but
    // empty slot both give null.
    if (slot < 0 || slot >= static_cast<int>(c.size()) || c[slot].IsEmpty()) return nullptr;
    return &c[slot];
}

int CItemDAO::FindFreeSlot(int container) const {
    const auto& c = GetContainer(container);
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i].IsEmpty()) return static_cast<int>(i);
    // A full container and an unknown one both end here.
    return -1;
}

// The shared test behind the template searches and counts. An empty slot never matches, even for
// template id 0, and a filter value other than the two bound ones accepts any item of the
// template.
bool CItemDAO::Matches(const ItemInstanceRecord& item, std::int32_t templateId, int filter) {
    if (item.IsEmpty() || item.templateId != templateId) return false;
    if (filter == kBoundOnly) return item.IsBound();
    if (filter == kUnboundOnly) return !item.IsBound();
    return true;
}

// Only slots within the container's length are looked at: with 30 opened slots and 12 items the
// result is 18, and slots not yet opened add nothing.
int CItemDAO::CountFreeSlots(int container) const {
    int n = 0;
    for (const auto& item : GetContainer(container))
        if (item.IsEmpty()) ++n;
    return n;
}

const ItemInstanceRecord* CItemDAO::FindItemByTemplate(int container, std::int32_t templateId, int filter) const {
    for (const auto& item : GetContainer(container))
        if (Matches(item, templateId, filter)) return &item;
    return nullptr;
}

int CItemDAO::FindSlotByKind(int container, std::int32_t kind) const {
    // The kind is stored in the item template, not in the record, so without the template table no
    // slot can be found.
    if (!g_pDataTemplate) return -1;
    const std::vector<ItemInstanceRecord>& slots = GetContainer(container);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].templateId == 0) continue;
        const ItemTemplate* t = g_pDataTemplate->GetItemTemplate(slots[i].templateId);
        // An item whose template is unknown is passed over rather than ending the search.
        if (t && t->kind == kind) return static_cast<int>(i);
    }
    return -1;
}

const ItemInstanceRecord* CItemDAO::FindItemByKind(int container, std::int32_t kind) const {
    const int slot = FindSlotByKind(container, kind);
    // The slot was found in this same container, so it is a valid index and needs no second range
    // check.
    return slot < 0 ? nullptr : &GetContainer(container)[static_cast<std::size_t>(slot)];
}

// Adds up stack sizes, not slots: matching stacks of 20, 5 and 0 give 25. A stack with a count of
// zero or less is left out, so it cannot lower the total.
int CItemDAO::CountItemsByTemplate(int container, std::int32_t templateId, int filter) const {
    int total = 0;
    for (const auto& item : GetContainer(container))
        if (Matches(item, templateId, filter) && item.count > 0) total += item.count;
    return total;
}

int CItemDAO::CountItemsByTemplateEx(int container, std::int32_t templateId, int mode) const {
    int total = 0;
    for (const auto& item : GetContainer(container)) {
        if (!Matches(item, templateId, kAny) || item.count <= 0) continue;
        // The lock is read from the record itself, not from lockedSlots_. A mode other than the
        // two listed counts nothing, unlike an unknown filter in Matches, which accepts
        // everything.
        if ((mode == kLockedOnly && item.IsLocked()) || (mode == kUnlockedOnly && !item.IsLocked())) total += item.count;
    }
    return total;
}

const ItemInstanceRecord* CItemDAO::FindItemByGuid(int container, const std::string& guid) const {
    // An empty guid is refused up front; otherwise it would match the first item that carries no
    // guid.
    if (guid.empty()) return nullptr;
    for (const auto& item : GetContainer(container))
        if (!item.IsEmpty() && item.guid == guid) return &item;
    return nullptr;
}

// Containers are searched in ascending id order because the map is sorted, so equipment (1) comes
// before the bag (2) if both held the guid.
const ItemInstanceRecord* CItemDAO::FindItemByGuidString(const std::string& guid) const {
    for (const auto& [id, items] : containers_)
        if (const ItemInstanceRecord* r = FindItemByGuid(id, guid)) return r;
    return nullptr;
}

void CItemDAO::RegisterIntake(datalayer::DataIntake& intake) {
    // [u32 container][u16 opened slots][that many item records]
    intake.On(msg::kItemContainerUpdate, [this](engine::MessageReader& r) {
        const std::uint32_t container = r.TakeBits(32);
        const unsigned n = r.TakeBits(16);
        if (r.Overrun()) return; // the container id alone: nothing for the records
        // 256 slots are still accepted; 257 are refused before anything is allocated.
        if (n > static_cast<unsigned>(kMaxSlots)) {
            datalayer::DataLog::Write("message 259: " + std::to_string(n) + " slots; refused");
            return;
        }
        // Decoded aside first, so a record cut short halfway through leaves the container as it
        // was.
        std::vector<ItemInstanceRecord> items(n);
        for (unsigned i = 0; i < n; ++i) {
            if (!datalayer::PayloadCodec::ReadItem(r, items[i])) {
                datalayer::DataLog::Write("message 259: container " + std::to_string(container) + " too short; ignored");
                return;
            }
            // Container and slot are not taken from the record but stamped from the message header
            // and the position in the list.
            items[i].container = static_cast<std::uint8_t>(container);
            items[i].slot = static_cast<std::uint8_t>(i);
        }
        auto& slots = Slots(static_cast<int>(container));
        // The length follows the message, so a count of 0 empties the container. Moving the
        // records one by one keeps the vector's own buffer, whereas swapping in the new vector
        // would invalidate pointers held to the old records.
        slots.resize(n);
        for (unsigned i = 0; i < n; ++i) slots[i] = std::move(items[i]);
    });
    // [u32 container][u32 slot][u8 locked]: the server's lock on one slot
    intake.On(msg::kItemLockInfoUpdate, [this](engine::MessageReader& r) {
        const std::uint32_t container = r.TakeBits(32);
        const std::uint32_t slot = r.TakeBits(32);
        const std::uint32_t locked = r.TakeBits(8);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 260: too short; ignored");
            return;
        }
        // The lock is kept by position, so it can arrive before the container does and outlasts a
        // refill of the slot.
        SetSlotLocked(static_cast<int>(container), static_cast<int>(slot), locked != 0);
    });
    // [u32 container][u32 slot][1 bit][item record]
    intake.On(msg::kItemInstanceUpdate, [this](engine::MessageReader& r) {
        const std::uint32_t container = r.TakeBits(32);
        const std::uint32_t slot = r.TakeBits(32);
        // The bit is not used, but it must be consumed or the item record would be read one bit
        // off.
        r.TakeBits(1);
        if (r.Overrun()) return;
        ItemInstanceRecord item;
        if (!datalayer::PayloadCodec::ReadItem(r, item)) return; // no record: the update only names the slot
        if (slot >= static_cast<std::uint32_t>(kMaxSlots)) {
            datalayer::DataLog::Write("message 258: slot " + std::to_string(slot) + " out of range; ignored");
            return;
        }
        item.container = static_cast<std::uint8_t>(container);
        item.slot = static_cast<std::uint8_t>(slot);
        auto& slots = Slots(static_cast<int>(container));
        // A slot past the end lengthens the container: slot 5 in a container of 3 makes it 6 long,
        // with default records in slots 3 and 4.
        if (slot >= slots.size()) slots.resize(slot + 1);
        slots[slot] = std::move(item);
    });
    // [u16 n][n x {u32 template id, f32 whole cooldown s, f32 passed s}]: the cooling items, replacing the
    // list; a whole cooldown of 0 or less leaves the template out.
    intake.On(msg::kItemCoolingUpdate, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        std::map<std::int32_t, std::pair<float, float>> cooling;
        for (unsigned i = 0; i < n; ++i) {
            const auto id = static_cast<std::int32_t>(r.TakeBits(32));
            const float total = datalayer::PayloadCodec::ReadF32(r);
            const float passed = datalayer::PayloadCodec::ReadF32(r);
            // Checked on every pass, so a large count in a short message stops at the first
            // missing entry.
            if (r.Overrun()) {
                datalayer::DataLog::Write("message 265: too short; ignored");
                return;
            }
            // An entry with a negative passed time is left out too. If a template is listed twice,
            // the later entry wins.
            if (total > 0 && passed >= 0) cooling[id] = {total, passed};
        }
        // Catches a message whose count itself was cut, where the loop may not have run at all.
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 265: too short; ignored");
            return;
        }
        cooldowns_ = std::move(cooling);
    });
    // [u16 n][n x u32 template id]: items newly gained; their templates carry the mark until cleared.
    intake.On(msg::kRewardItemSprite, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        std::vector<std::int32_t> ids;
        for (unsigned i = 0; i < n; ++i) ids.push_back(static_cast<std::int32_t>(r.TakeBits(32)));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 750: too short; ignored");
            return;
        }
        // New ids join the marks already set instead of replacing them; a repeated id has no
        // further effect, and id 0 is skipped because it stands for an empty slot.
        for (std::int32_t id : ids)
            if (id != 0) marks_.insert(id);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        // Empties the vectors but keeps the map entries: Slots reserves capacity only when it
        // creates an entry, and clear() leaves that capacity in place.
        for (auto& [id, items] : containers_) items.clear();
        lockedSlots_.clear();
        cooldowns_.clear();
        marks_.clear();
    });
    RegisterTradeIntake(intake);
}

void CItemDAO::RegisterTradeIntake(datalayer::DataIntake& intake) {
    constexpr std::uint32_t kTradeStart = 381;      // INLMSG_TRADE_START
    constexpr std::uint32_t kOppositeUpdate = 383;  // INLMSG_TRADE_OPPOSITEUPDATE
    constexpr std::uint32_t kSelfAdd = 390;         // INLMSG_TRADE_SELF_ADD
    constexpr std::uint32_t kSelfRemove = 391;      // INLMSG_TRADE_SELF_REMOVE
    constexpr unsigned kTradeSlots = 12;
    // Puts one record into a trade slot and stamps its position. The handlers capture this lambda
    // by copy, since they run after this method has returned. The caller must have checked that
    // the slot is below kTradeSlots.
    const auto place = [this](int container, unsigned slot, ItemInstanceRecord item) {
        auto& slots = Slots(container);
        // Gives the offer its twelve slots if no trade start has set them up yet.
        if (slots.size() < kTradeSlots) slots.resize(kTradeSlots);
        item.container = static_cast<std::uint8_t>(container);
        item.slot = static_cast<std::uint8_t>(slot);
        slots[slot] = std::move(item);
    };
    // A trade starts: both offers empty, twelve slots each.
    intake.On(kTradeStart, [this](engine::MessageReader&) {
        for (int container : {kOwnTrade, kPartnerTrade}) {
            auto& slots = Slots(container);
            slots.assign(kTradeSlots, ItemInstanceRecord());
        }
    });
    // [u16 own trade slot][u16 bag slot][item]: the item put into the own offer.
    intake.On(kSelfAdd, [place](engine::MessageReader& r) {
        const unsigned slot = r.TakeBits(16);
        // The bag slot is read only to reach the item behind it; the bag container is not changed
        // here.
        r.TakeBits(16);
        ItemInstanceRecord item;
        // The order matters: the item is decoded only after the slot has been read in full and
        // found in range.
        if (r.Overrun() || slot >= kTradeSlots || !datalayer::PayloadCodec::ReadItem(r, item)) return;
        place(kOwnTrade, slot, std::move(item));
    });
    // [u16 own trade slot]: the item left the own offer.
    intake.On(kSelfRemove, [place](engine::MessageReader& r) {
        const unsigned slot = r.TakeBits(16);
        // Removing means storing a default record, so the offer keeps its length and the other
        // items keep their slots.
        if (!r.Overrun() && slot < kTradeSlots) place(kOwnTrade, slot, ItemInstanceRecord());
    });
    // [u16 n (<= 12)][n x item]: the partner's offer, replaced whole (a cut list changes nothing).
    intake.On(kOppositeUpdate, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        if (r.Overrun() || n > kTradeSlots) return;
        // Sized to all twelve slots whatever the count, so with 3 items sent, slots 3 to 11 become
        // default records and nothing of the previous offer remains.
        std::vector<ItemInstanceRecord> items(kTradeSlots);
        for (unsigned i = 0; i < n; ++i) {
            if (!datalayer::PayloadCodec::ReadItem(r, items[i])) {
                datalayer::DataLog::Write("message 383: offer too short; ignored");
                return;
            }
        }
        for (unsigned i = 0; i < kTradeSlots; ++i) {
            items[i].container = static_cast<std::uint8_t>(kPartnerTrade);
            items[i].slot = static_cast<std::uint8_t>(i);
        }
        Slots(kPartnerTrade) = std::move(items);
    });
}

// When it returns 0, total and elapsed are left untouched, so the caller must test the result
// before using them.
int CItemDAO::GetItemCooldown(float& total, float& elapsed, std::int32_t templateId) const {
    const auto it = cooldowns_.find(templateId);
    if (it == cooldowns_.end()) return 0;
    total = it->second.first;
    elapsed = it->second.second;
    return 1;
}

// Holds until the next cooling message, which replaces the whole map, including entries set here.
void CItemDAO::SetItemCooldown(std::int32_t templateId, float total, float elapsed) {
    cooldowns_[templateId] = {total, elapsed};
}

// Locking a locked slot or unlocking an unlocked one changes nothing, so repeated notices do no
// harm.
void CItemDAO::SetSlotLocked(int container, int slot, bool locked) {
    if (locked)
        lockedSlots_.insert({container, slot});
    else
        lockedSlots_.erase({container, slot});
}
