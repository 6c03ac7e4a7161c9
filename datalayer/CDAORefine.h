// Partner refining furnaces: the used slots and finished products of each character's furnace, as the
// server last told them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "datalayer/FurnaceSlot.h"

namespace datalayer {
class DataIntake;
}

class CDAORefine {
public:
    static constexpr std::int32_t kFurnaceSlots = 15;

    // The used slots of a character's furnace; null when the server never sent one.
    const std::vector<FurnaceSlot>* GetRefineRecord(std::uint32_t characterId) const;
    // The entry of one furnace slot; null when the slot is not used. The second argument is the key's
    // high half (0).
    const FurnaceSlot* GetRefineSlot(std::uint32_t characterId, std::uint32_t high, std::int32_t slot) const;
    // The state of one furnace slot; 0 (empty) without an entry.
    std::int32_t GetRefineSlotState(std::uint32_t characterId, std::uint32_t high, std::int32_t slot) const;
    // The finished products waiting in a character's furnace (empty without any).
    const std::vector<RefineProductEntry>& GetRefineProduct(std::uint32_t characterId) const;
    // Whether the server marked the character's furnace as having something to pick up.
    bool IsRefining(std::uint32_t characterId) const;

    void SetRefineRecord(std::uint32_t characterId, std::vector<FurnaceSlot> slots, bool refining);
    void SetRefineProduct(std::uint32_t characterId, std::vector<RefineProductEntry> products);
    void Clear();

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    struct Furnace {
        std::vector<FurnaceSlot> slots;
        bool refining = false;
    };
    std::map<std::uint32_t, Furnace> furnaces_;
    std::map<std::uint32_t, std::vector<RefineProductEntry>> products_;
};
