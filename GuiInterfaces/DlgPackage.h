// The bag dialog, toggled by the hotkey B.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgPackage : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgPackage();
    ~DlgPackage() override;
    // Opens every bag slot from the current number of open slots up to slot 99.
    void OpenAllSlots() { openSlots_ = kLastSlot + 1; }
    std::int32_t GetOpenSlots() const { return openSlots_; }

private:
    static constexpr std::int32_t kLastSlot = 99;
    std::int32_t openSlots_ = 0;
};

// Null while the dialog does not exist.
extern DlgPackage* g_pDlgPackage;
