// The companion command bar (hotkeys F, G, H).
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgPetShortcutBar : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgPetShortcutBar();
    ~DlgPetShortcutBar() override;
    // Send the companion command of the mode and show message 12201, 12202 or 12203.
    void CommandMode1() { Command(1, 12203); }
    void CommandMode2() { Command(2, 12201); }
    void CommandMode3() { Command(3, 12202); }
    std::int32_t GetLastMode() const { return lastMode_; }
    // Sends the dismiss command for the follower and shows message 12204.
    void Dismiss();

private:
    void Command(std::int32_t mode, std::int32_t message);
    std::int32_t lastMode_ = 0;
};

// Null while the dialog does not exist.
extern DlgPetShortcutBar* g_pDlgPetShortcutBar;
