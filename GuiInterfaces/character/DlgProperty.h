// The character property dialog, toggled by the hotkey C; it keeps the auto-battle switch.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class SlotObject;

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
    // Pages 0 equipment, 1 attributes, 2 reputation, 3 trump, 4 honour, 5 assistant, 6 tussle, 7 noble.
    static constexpr int kPageCount = 8;
    // The page of the index; null outside 0..7 or while it does not exist.
    CHUDWindow* GetPage(int index) const { return index >= 0 && index < kPageCount ? pages_[index] : nullptr; }
    bool IsPageVisible(int index) const {
        CHUDWindow* page = GetPage(index);
        return page && page->IsVisible();
    }
    void SetPage(int index, CHUDWindow* page) {
        if (index >= 0 && index < kPageCount) pages_[index] = page;
    }
    // Whether using an item of the template must end auto-battle (unknown templates do).
    bool ItemUseStopsAutoBattle(std::int32_t templateId) const;
    // Puts a slot object into fight slot 2, 3 or 4 of the assistant page; other slots do nothing.
    void SetAssistantSlot(SlotObject* object, int slot);
    // The assistant's fight settings, read once the spell book has its objects (the assistant page fills it).
    void LoadAutoBattleSettings() { ++autoBattleSettingsLoads_; }
    int GetAutoBattleSettingsLoads() const { return autoBattleSettingsLoads_; }
    SlotObject* GetAssistantSlot(int slot) const { return slot >= 2 && slot <= 4 ? assistant_[slot - 2] : nullptr; }
    // Set when the bag opened the window (hiding the bag then hides it too).
    bool IsAutoOpened() const { return autoOpened_; }
    void SetAutoOpened(bool on) { autoOpened_ = on; }
    // The bag slot of an item just swapped in while the alteration window and the equipment page are both
    // open: the equipment page takes it.
    void TakeEquipmentSlot(CHUDWindow* slot) { equipmentSlot_ = slot; }
    CHUDWindow* GetTakenEquipmentSlot() const { return equipmentSlot_; }

private:
    bool autoBattle_ = false;
    int autoBattleSettingsLoads_ = 0;
    std::int32_t autoBattleSpell_ = -1;
    CHUDWindow* pages_[kPageCount] = {};
    SlotObject* assistant_[3] = {};
    bool autoOpened_ = false;
    CHUDWindow* equipmentSlot_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgProperty* g_pDlgProperty;
