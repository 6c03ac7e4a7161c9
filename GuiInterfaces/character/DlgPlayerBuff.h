// The local player's buff bar under the portrait (layout "DlgChar_Buff.xml"): three rows of twelve icon
// slots (ordinary buffs, debuffs, fixed buffs), each with a count-down label; a right-click asks the
// server to cancel a buff. Five gathering buttons show while the player stands in a gathering area.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDTimerLabel;
class HUDSlot;
struct SpellEffectTemplate;

namespace engine {
class MessageReader;
}

class DlgPlayerBuff : public CHUDDialog {
public:
    static constexpr int kSlotsPerRow = 12;
    enum Row { kRowBuff = 0, kRowDeBuff = 1, kRowFixed = 2, kRowCount = 3 };
    enum DigType { DT_MINING = 0, DT_JEWEL, DT_HUNT, DT_MEDICINE, DT_SILVER, DT_COUNT };

    // Becomes the module-wide instance and subscribes its game messages.
    DlgPlayerBuff();
    ~DlgPlayerBuff() override;

    int OnInitDialog() override;
    // Binds the slot, label and button rows; 0 when one is missing.
    int LoadControls();

    // 1 for its eleven ids, 0 for others.
    int OnGameMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Fills the rows anew from the local player's buff list.
    void RefreshBuffs();
    // The slot of the effect's row that shows a buff of its id, or null.
    HUDSlot* FindBuffSlot(const SpellEffectTemplate* effect) const;
    // A free slot of the effect's row, else the least used displaceable one; null (logged) when none.
    HUDSlot* findAvailableBuffSolt(const SpellEffectTemplate* effect);

    // Button n (0 to 4) alone is shown and current; 5 hides them all.
    void ShowDigButton(int n);
    // The current button is enabled only while its spell is in the spell book.
    void EnableDigButton();

    static Row RowOf(const SpellEffectTemplate& effect);
    HUDSlot* GetSlot(int row, int index) const;
    CHUDTimerLabel* GetLabel(int row, int index) const;
    CHUDButton* GetDigButton(int n) const { return n >= 0 && n < DT_COUNT ? digButtons_[n] : nullptr; }
    CHUDButton* GetCurrentDigButton() const { return currentDig_; }

private:
    void ClearSlot(HUDSlot* slot);
    void ClearAllSlots();
    void OnSlotRightClick(CHUDEventArgs* args);
    void OnDigButtonClick(CHUDEventArgs* args);

    CHUDWindow* slots_[kRowCount][kSlotsPerRow] = {};
    CHUDWindow* labels_[kRowCount][kSlotsPerRow] = {};
    CHUDButton* digButtons_[DT_COUNT] = {};
    CHUDButton* currentDig_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgPlayerBuff* g_pDlgPlayerBuff;
