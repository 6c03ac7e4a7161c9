// The character property dialog, toggled by the hotkey C; it keeps the auto-battle switch.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgProperty : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgProperty();
    ~DlgProperty() override;
    bool IsAutoBattleOn() const { return autoBattle_; }
    void SetAutoBattle(bool on) { autoBattle_ = on; }
    // Auto-battle casts the spell as its next attack.
    void AutoBattleCastSpell(std::int32_t spellId) { autoBattleSpell_ = spellId; }
    std::int32_t GetAutoBattleSpell() const { return autoBattleSpell_; }

private:
    bool autoBattle_ = false;
    std::int32_t autoBattleSpell_ = -1;
};

// Null while the dialog does not exist.
extern DlgProperty* g_pDlgProperty;
