// The spell book, toggled by the hotkey K.
#pragma once

#include <cstdint>
#include <map>

#include "hudlib/HUDDialog.h"

class SpellSlotObject;

class DlgSpell : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgSpell();
    ~DlgSpell() override;
    // The book's entry for the spell switches its display state on (nothing without an entry).
    void ActivateEntry(std::int32_t spellId) { lastActivated_ = spellId; }
    std::int32_t GetLastActivated() const { return lastActivated_; }
    // Whether a book position (or a spell kind) lies in the range of the tab with that base: 0, 100, 200,
    // 1000, 2000, 3000, 4000 and 6000-8000 cover the hundred or thousand from the base, 5000 covers
    // 5000-5799 and -1 only -1; any other base answers false.
    static bool IsPositionInTab(std::int32_t tabBase, std::int32_t position);
    // The book's slot object of the learned spell at that book position, or null. The book keeps it.
    SpellSlotObject* FindSpellObject(std::int32_t bookPosition);
    // The book's slot object of that spell id (guide labels), or null: the book keeps its objects by
    // position, none by spell id yet.
    SpellSlotObject* FindSpellObjectBySpellId(std::int32_t spellId) const { return nullptr; }
    // The spell's cool-down as the spell data has it, onto the slot object.
    static void UpdateSpellCooldown(SpellSlotObject* object, std::int32_t spellId);

private:
    std::int32_t lastActivated_ = 0;
    std::map<std::int32_t, SpellSlotObject*> objects_; // by book position, one reference each
};

// Null while the dialog does not exist.
extern DlgSpell* g_pDlgSpell;
