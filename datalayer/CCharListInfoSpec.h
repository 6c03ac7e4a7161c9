// The account's character list (character selection): replaced by every character list, shortened by an
// approved deletion, cleared on account logout and on the return to the login dialog.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/CharListEntry.h"

namespace datalayer {
class DataIntake;
}

class CCharListInfoSpec {
public:
    // The number of characters (0: none, or no list received yet).
    int IsCharListReady() const { return static_cast<int>(characters_.size()); }
    // The character at that index, or null.
    const CharListEntry* GetCharacter(int index) const;
    bool HasCharacter(std::uint32_t characterId) const;

    void Clear();
    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::vector<CharListEntry> characters_;
};
