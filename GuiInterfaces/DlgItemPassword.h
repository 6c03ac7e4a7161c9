// The dialog read from "DlgItemPassword.xml" on the world screen.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class HUDSlot;

class DlgItemPassword : public CHUDDialog {
public:
    enum Mode : int { kModeSet = 1, kModeChange = 2, kModeCheck = 3 };

    // Becomes the module-wide instance.
    DlgItemPassword();
    ~DlgItemPassword() override;
    DlgItemPassword(const DlgItemPassword&) = delete;
    DlgItemPassword& operator=(const DlgItemPassword&) = delete;

    // Arranges the dialog for the mode and shows it.
    void Open(int mode);
    // Written by the package dialog when the player picks an item to lock: its template and its slot.
    void SetLockItem(std::int32_t templateId, const HUDSlot* slot);
    // The package dialog's lock answer: code 3 asks for a new password, code 7 for the current one.
    void OnLockAnswer(std::int32_t code);

    int GetMode() const { return mode_; }
    std::int32_t GetLockTemplate() const { return lockTemplate_; }
    const HUDSlot* GetLockSlot() const { return lockSlot_; }

private:
    int mode_ = kModeSet;
    std::int32_t lockTemplate_ = 0;
    const HUDSlot* lockSlot_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgItemPassword* g_pDlgItemPassword;
