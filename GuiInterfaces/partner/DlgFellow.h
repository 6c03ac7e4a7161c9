// The partner window, toggled by the hotkey X.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgFellow : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgFellow();
    ~DlgFellow() override;

    // A spell value (parameter `parameterIndex` of the spells of that spell kind) raised by the local
    // player's placed partner innates. No innate is placed yet, so the base value comes back unchanged.
    float GetTalentSpellValue(std::int32_t spellKind, int parameterIndex, float base) const;
};

// Null while the dialog does not exist.
extern DlgFellow* g_pDlgFellow;
