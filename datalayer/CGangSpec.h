// The player's gang: members, rights, buildings, technology, activities.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

class CGangSpec {
public:
    void AddMember(std::uint32_t characterId) {
        if (members_.insert(characterId).second) list_.push_back(characterId);
    }
    void ClearMembers() {
        members_.clear();
        list_.clear();
    }
    // True when the character belongs to the local player's gang.
    bool IsGangMember(std::uint32_t characterId) const { return members_.count(characterId) != 0; }
    // The members' character ids in list order.
    const std::vector<std::uint32_t>& GetGangList() const { return list_; }
    // Non-zero when the local member holds that authority (1 leader, 2 deputy).
    int HasGangRight(int right) const { return (rights_ & RightBit(right)) != 0 ? 1 : 0; }
    void SetGangRight(int right, bool held) {
        if (held)
            rights_ |= RightBit(right);
        else
            rights_ &= ~RightBit(right);
    }

private:
    static std::uint32_t RightBit(int right) { return right > 0 && right < 32 ? 1u << right : 0u; }

    std::unordered_set<std::uint32_t> members_;
    std::vector<std::uint32_t> list_;
    std::uint32_t rights_ = 0;
};
