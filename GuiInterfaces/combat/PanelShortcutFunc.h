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
    // The checked look of a function button (button 5 is the system menu's); indexes 0-31.
    void SetFuncChecked(int index, bool checked);
    bool IsFuncChecked(int index) const;
    // The sprite of a function button (button 2 is the mission log's); indexes 0-31.
    void ShowButtonSprite(int index, bool shown) {
        if (index >= 0 && index < 32) spriteFuncs_ = shown ? spriteFuncs_ | 1u << index : spriteFuncs_ & ~(1u << index);
    }
    bool IsButtonSpriteShown(int index) const { return index >= 0 && index < 32 && (spriteFuncs_ >> index & 1u); }

private:
    std::int32_t pkMode_ = 0;
    std::uint32_t checkedFuncs_ = 0;
    std::uint32_t spriteFuncs_ = 0;
};

// Null while the dialog does not exist.
extern PanelShortcutFunc* g_pPanelShortcutFunc;
