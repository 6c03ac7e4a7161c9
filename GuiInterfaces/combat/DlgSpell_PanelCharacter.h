// The spell book's character page: twelve rows of the character, title, clan, guild, camp and trump tabs.
#pragma once

#include "GuiInterfaces/combat/SpellBookPage.h"

class DlgSpell_PanelCharacter : public SpellBookPage {
public:
    static constexpr int kRows = 12;

    explicit DlgSpell_PanelCharacter(CHUDWindow* parent);
    bool OnLayoutLoaded() override;
};
