// NPC functions of world objects.
#pragma once

#include <cstdint>
#include <unordered_map>

class CNpcSpec {
public:
    // -1 when the object has no NPC function.
    int GetNpcFunction(std::uint64_t objectId) const {
        const auto it = functions_.find(objectId);
        return it == functions_.end() ? -1 : it->second;
    }
    // -1 forgets the object's function.
    void SetNpcFunction(std::uint64_t objectId, int function) {
        if (function < 0)
            functions_.erase(objectId);
        else
            functions_[objectId] = function;
    }
    void ClearNpcFunctions() { functions_.clear(); }
    // What the target frame asks of a creature it shows (the player id and the last argument are the
    // caller's context): non-zero when the creature has an NPC function.
    int GetNpcInfo(std::uint64_t objectId, std::uint64_t /*playerId*/, int /*extra*/) const {
        return GetNpcFunction(objectId) >= 0 ? 1 : 0;
    }

private:
    std::unordered_map<std::uint64_t, int> functions_;
};
