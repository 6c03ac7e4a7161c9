// Pending friend presents: the presents the server announced that the player can give to a friend, by
// present id, until the present button takes them.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace datalayer {
class DataIntake;
}

struct FriendPresentRecord {
    std::string friendName;      // UTF-8
    std::int32_t reference = 0;  // named again by the server's answer
    std::int32_t templateKind = 0;
    std::int32_t templateLevel = 0;
    std::int32_t degree = 0;     // only values up to 1000 count
};

class CDAOFriendPresent {
public:
    static constexpr std::size_t kMaxPresents = 64;
    static constexpr std::size_t kNameBytes = 64;

    // Null for an unknown present.
    const FriendPresentRecord* GetPresent(std::uint32_t presentId) const;
    void RemovePresent(std::uint32_t presentId) { presents_.erase(presentId); }
    // Non-zero when no present is left.
    int IsEmpty() const { return presents_.empty() ? 1 : 0; }
    void AddPresent(std::uint32_t presentId, const FriendPresentRecord& record);
    void Clear() { presents_.clear(); }
    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::map<std::uint32_t, FriendPresentRecord> presents_;
};
