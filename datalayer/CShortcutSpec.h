// The server-owned shortcut bar contents and the stance they are shown under.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/ShortcutEntry.h"

namespace datalayer {
class DataIntake;
}

class CShortcutSpec {
public:
    const std::vector<ShortcutEntry>& GetShortcutList() const { return entries_; }
    // The stance the server last announced (1-based; 1 until told and after logout).
    std::int32_t GetStance() const { return stance_; }
    // Replaces the entry of the slot number (kind 255 removes it).
    void SetShortcut(const ShortcutEntry& entry);
    void ClearShortcuts() { entries_.clear(); }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::vector<ShortcutEntry> entries_;
    std::int32_t stance_ = 1;
};
