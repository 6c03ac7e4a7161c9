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

private:
    std::unordered_map<std::uint64_t, int> functions_;
};
