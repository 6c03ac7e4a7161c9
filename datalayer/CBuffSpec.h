// Live buffs of the local character and of other objects.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "datalayer/BuffInstance.h"

namespace datalayer {
class DataIntake;
}

class CBuffSpec {
public:
    // True when the local character carries a buff whose effect is of that kind (114 = dead).
    bool LocalHasBuffKind(std::int32_t effectKind) const;
    bool ObjectHasBuffKind(std::uint64_t objectId, std::int32_t effectKind) const;
    // The object's live buff of that buff id, or null when it does not carry it.
    const BuffInstance* ObjectHasBuff(std::uint64_t objectId, std::int32_t buffId) const;
    // The object's buffs (null when it has none known).
    const std::vector<BuffInstance>* GetObjectBuffs(std::uint64_t objectId) const;
    // The same list by the name the target frame asks with (index 0: the object's own buffs).
    const std::vector<BuffInstance>* GetObjectBuff(std::uint64_t objectId, int index = 0) const {
        return index == 0 ? GetObjectBuffs(objectId) : nullptr;
    }
    // The local character's buffs in list order (null when it has none known).
    const std::vector<BuffInstance>* GetBuffList() const;
    // The level of the local character's buff of that id: its stack count (at most 255); 0 when it does
    // not carry the buff.
    std::uint8_t GetBuffLevel(std::int32_t buffId) const;

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::unordered_map<std::uint64_t, std::unique_ptr<std::vector<BuffInstance>>> buffs_;
};
