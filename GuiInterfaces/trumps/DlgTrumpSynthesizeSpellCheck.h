// The spell synthesis result ("DlgTrumpSynthesize_SpellCheck.xml"): the spells of the main and the material
// trump before a successful synthesis and the main trump's spells after it, each with its level in the colour
// of whether the character has learned the spell.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class HUDSlot;
struct TrumpRecord;

class DlgTrumpSynthesizeSpellCheck : public CHUDDialog {
public:
    static constexpr int kCells = 9; // main before, material before, main after; three spells each

    // Becomes the module-wide instance.
    DlgTrumpSynthesizeSpellCheck();
    ~DlgTrumpSynthesizeSpellCheck() override;
    DlgTrumpSynthesizeSpellCheck(const DlgTrumpSynthesizeSpellCheck&) = delete;
    DlgTrumpSynthesizeSpellCheck& operator=(const DlgTrumpSynthesizeSpellCheck&) = delete;

    int OnInitDialog() override;
    // Fills the grid from the two records kept before the synthesis and the trump now at the bag slot and
    // shows the dialog; hides it without a record or when that trump is gone.
    void ShowResult(const TrumpRecord* mainBefore, const TrumpRecord* materialBefore, int bagSlot);

    HUDSlot* GetSlot(int cell) const { return cell >= 0 && cell < kCells ? slot_[cell] : nullptr; }
    CHUDLabel* GetLabel(int cell) const { return cell >= 0 && cell < kCells ? label_[cell] : nullptr; }

private:
    void SetCell(int cell, std::int32_t spellId);
    void OnOk(CHUDEventArgs* args);

    CHUDLabel* label_[kCells] = {};
    HUDSlot* slot_[kCells] = {};
    CHUDButton* ok_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgTrumpSynthesizeSpellCheck* g_pDlgTrumpSynthesizeSpellCheck;
