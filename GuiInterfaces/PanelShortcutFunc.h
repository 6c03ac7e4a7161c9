// The shortcut function panel with the PK mode switch.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class PanelShortcutFunc : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    PanelShortcutFunc();
    ~PanelShortcutFunc() override;
    // Moves the PK mode to the next of 0-3 (leaving mode 0 asks "IDS_PK_CONFIRM" when required).
    void ChangePKMode(int, int);
    std::int32_t GetPKMode() const { return pkMode_; }
    void SetPKMode(std::int32_t mode) { pkMode_ = mode; }

private:
    std::int32_t pkMode_ = 0;
};

// Null while the dialog does not exist.
extern PanelShortcutFunc* g_pPanelShortcutFunc;
