// The bag dialog, toggled by the hotkey B.
#pragma once

#include <cstdint>
#include <set>

#include "hudlib/HUDDialog.h"

class DlgPackage : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgPackage();
    ~DlgPackage() override;
    // Opens every bag slot from the current number of open slots up to slot 99.
    void OpenAllSlots() { openSlots_ = kLastSlot + 1; }
    std::int32_t GetOpenSlots() const { return openSlots_; }
    // Greys a bag slot out while a confirmation about its item is open, and restores it.
    void DisableSlot(int slot) { disabledSlots_.insert(slot); }
    void EnableSlot(int slot) { disabledSlots_.erase(slot); }
    bool IsSlotDisabled(int slot) const { return disabledSlots_.count(slot) != 0; }

private:
    static constexpr std::int32_t kLastSlot = 99;
    std::int32_t openSlots_ = 0;
    std::set<int> disabledSlots_;
};

// Null while the dialog does not exist.
extern DlgPackage* g_pDlgPackage;
