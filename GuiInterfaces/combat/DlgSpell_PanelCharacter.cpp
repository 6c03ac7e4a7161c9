/*
 * Sets up a spell page of twelve rows and binds their controls, leaving the filling to the base
 * class.
 */
#include "GuiInterfaces/combat/DlgSpell_PanelCharacter.h"

DlgSpell_PanelCharacter::DlgSpell_PanelCharacter(CHUDWindow* parent) : SpellBookPage(parent, kRows, -1) {}

bool DlgSpell_PanelCharacter::OnLayoutLoaded() {
    return BindRows(30001, 30017, 30029, "DlgSpell_PanelCharacter", "GuiInterfaces\\DlgSpell_PanelCharacter", false);
}
