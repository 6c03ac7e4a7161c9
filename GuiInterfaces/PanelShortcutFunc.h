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
    // The checked look of a function button (0-15; others are ignored).
    void SetFuncChecked(int index, bool checked) {
        if (index >= 0 && index < kFuncButtons) funcChecked_[index] = checked;
    }
    bool IsFuncChecked(int index) const { return index >= 0 && index < kFuncButtons && funcChecked_[index]; }

private:
    static constexpr int kFuncButtons = 16;
    std::int32_t pkMode_ = 0;
    bool funcChecked_[kFuncButtons] = {};
};

// Null while the dialog does not exist.
extern PanelShortcutFunc* g_pPanelShortcutFunc;
