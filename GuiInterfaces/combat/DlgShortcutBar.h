// The shortcut bar: its slots answer the keys 0-9, minus, equals and F1-F12.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class HUDSlot;
class SlotObject;

class DlgShortcutBar : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgShortcutBar();
    ~DlgShortcutBar() override;
    // Uses the slot of the key (the F-keys take the second row while Shift is down). 0.
    int OnHotkey(std::uint32_t virtualKey);
    // Uses what the slot object stands for: an item (kind 2) from its place, a spell (kind 3) unless
    // action 103 is blocked; other kinds do nothing here.
    static void UseSlot(SlotObject* object);
    // The slot control of a shortcut index (guide labels); the bar has no slot controls yet: null.
    HUDSlot* GetSlotForShortcut(int index) const { return nullptr; }
    std::uint32_t GetLastKey() const { return lastKey_; }
    int GetLastRow() const { return lastRow_; }
    // The local character's current experience as the bar shows it.
    std::uint64_t GetExperience() const { return experience_; }
    void SetExperience(std::uint64_t experience) { experience_ = experience; }

private:
    std::uint32_t lastKey_ = 0;
    int lastRow_ = 0;
    std::uint64_t experience_ = 0;
};

// Null while the dialog does not exist.
extern DlgShortcutBar* g_pDlgShortcutBar;
