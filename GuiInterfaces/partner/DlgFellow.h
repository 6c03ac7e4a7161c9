// The partner window, toggled by the hotkey X.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class HUDSlot;

class DlgFellow : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgFellow();
    ~DlgFellow() override;

    // A spell value (parameter `parameterIndex` of the spells of that spell kind) raised by the local
    // player's placed partner innates. No innate is placed yet, so the base value comes back unchanged.
    float GetTalentSpellValue(std::int32_t spellKind, int parameterIndex, float base) const;
    // The material slot whose slot object has that key (guide labels); no slots yet: null.
    HUDSlot* FindMaterialSlot(std::int32_t key) const { return nullptr; }
};

// Null while the dialog does not exist.
extern DlgFellow* g_pDlgFellow;
