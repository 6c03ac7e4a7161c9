// The spell book, toggled by the hotkey K.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgSpell : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgSpell();
    ~DlgSpell() override;
    // The book's entry for the spell switches its display state on (nothing without an entry).
    void ActivateEntry(std::int32_t spellId) { lastActivated_ = spellId; }
    std::int32_t GetLastActivated() const { return lastActivated_; }

private:
    std::int32_t lastActivated_ = 0;
};

// Null while the dialog does not exist.
extern DlgSpell* g_pDlgSpell;
