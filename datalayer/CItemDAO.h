// The player's item containers (1 equipment, 2 bag, 4 storage, 5 own trade offer, 9 partner's trade
// offer, 24 shop buy-back). A container's length is its opened slot count; empty slots hold template
// id 0. Records keep their addresses while the container lives (they are refilled in place).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datalayer/ItemInstanceRecord.h"

namespace datalayer {
class DataIntake;
}

class CItemDAO {
public:
    static constexpr int kMaxSlots = 256; // the slot byte's range
    enum Container : int { kEquipment = 1, kBag = 2, kStorage = 4, kOwnTrade = 5, kPartnerTrade = 9, kBuyBack = 24 };
    enum Filter : int { kAny = 0, kBoundOnly = 1, kUnboundOnly = 2 };

    // The container's records (empty for an unknown container).
    const std::vector<ItemInstanceRecord>& GetContainer(int container) const;
    // Null for an empty or unopened slot.
    const ItemInstanceRecord* GetItem(int container, int slot) const;
    // First free opened slot, or -1.
    int FindFreeSlot(int container) const;
    // Opened slots without an item.
    int CountFreeSlots(int container) const;
    const ItemInstanceRecord* FindItemByTemplate(int container, std::int32_t templateId, int filter) const;
    // The first item whose template is of that item kind, and its slot (-1 without one).
    const ItemInstanceRecord* FindItemByKind(int container, std::int32_t kind) const;
    int FindSlotByKind(int container, std::int32_t kind) const;
    int CountItemsByTemplate(int container, std::int32_t templateId, int filter) const;
    // The stacks of the template counted by the server's lock: mode 1 locked (flag 8), 2 unlocked.
    enum LockMode : int { kLockedOnly = 1, kUnlockedOnly = 2 };
    int CountItemsByTemplateEx(int container, std::int32_t templateId, int mode) const;
    const ItemInstanceRecord* FindItemByGuid(int container, const std::string& guid) const;
    // Searches every container.
    const ItemInstanceRecord* FindItemByGuidString(const std::string& guid) const;

    void RegisterIntake(datalayer::DataIntake& intake);

    // Item cooldowns by item template id: non-zero while the item cools down, with the whole cooldown
    // and the time already passed (seconds).
    int GetItemCooldown(float& total, float& elapsed, std::int32_t templateId) const;
    void SetItemCooldown(std::int32_t templateId, float total, float elapsed);
    void ClearItemCooldowns() { cooldowns_.clear(); }

    // The "newly gained" mark of an item template (set by the server's reward notice, cleared when the
    // player clicks the item).
    bool HasItemMark(std::int32_t templateId) const { return marks_.count(templateId) != 0; }
    bool IsItemUsable(std::int32_t templateId) const { return HasItemMark(templateId); }
    void SetItemMark(std::int32_t templateId) { marks_.insert(templateId); }
    void ClearItemMark(std::int32_t templateId) { marks_.erase(templateId); }

    // The server's lock on a container slot (the slot may be empty).
    bool IsSlotLocked(int container, int slot) const { return lockedSlots_.count({container, slot}) != 0; }
    void SetSlotLocked(int container, int slot, bool locked);

    // The partner page passes on the server's notice that a character's partner item instance changed
    // (254). The layer only remembers whose it was; the records themselves come with their own messages.
    void UseItemForFellow(std::uint32_t characterId) { fellowItemCharacter_ = characterId; }
    std::uint32_t GetFellowItemCharacter() const { return fellowItemCharacter_; }

private:
    void RegisterTradeIntake(datalayer::DataIntake& intake);
    std::vector<ItemInstanceRecord>& Slots(int container);
    static bool Matches(const ItemInstanceRecord& item, std::int32_t templateId, int filter);

    std::map<int, std::vector<ItemInstanceRecord>> containers_;
    std::map<std::int32_t, std::pair<float, float>> cooldowns_;
    std::set<std::pair<int, int>> lockedSlots_;
    std::set<std::int32_t> marks_;
    std::uint32_t fellowItemCharacter_ = 0;
};
