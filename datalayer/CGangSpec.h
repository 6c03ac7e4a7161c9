// The player's gang: members, rights, buildings, technology, activities.
#pragma once

#include <cstdint>
#include <unordered_set>

class CGangSpec {
public:
    void AddMember(std::uint32_t characterId) { members_.insert(characterId); }
    void ClearMembers() { members_.clear(); }
    // True when the character belongs to the local player's gang.
    bool IsGangMember(std::uint32_t characterId) const { return members_.count(characterId) != 0; }

private:
    std::unordered_set<std::uint32_t> members_;
};
