// The shortcut bar at the bottom of the world screen: 48 key-bound slots in four panels showing the
// server's shortcut list (spells, items, actions) under the current stance, the experience bar, the two
// check boxes that show the upper panels, the function-button panel and the two stance slots.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

namespace engine {
class MessageReader;
}
class CHUDCheckBox;
class CHUDEventArgs;
class CHUDProgressBar;
class DlgTypeSpell;
class HUDSlot;
class PanelShortcutFunc;
class PanelShortcutSlots;
class SlotObject;

class DlgShortcutBar : public CHUDDialog {
public:
    static constexpr int kSlotCount = 48;
    static constexpr int kRowSlots = 12;
    static constexpr int kCaptionFontStyle = 10011;
    static constexpr std::uint32_t kAllDisabled = 33; // state bits 1 and 32

    // Becomes the module-wide instance.
    DlgShortcutBar();
    ~DlgShortcutBar() override;

    int OnCreate() override;
    int OnInitDialog() override;
    void Update() override;

    // The shell's hotkeys '0'..'9', F1..F12, '-' (189) and '=' (187); Shift takes the upper rows. 1 when
    // the key's slot was usable and used.
    int OnHotkey(std::uint32_t virtualKey);
    // Uses what the slot object stands for: an item from the bag, a spell, an action.
    static void UseSlot(SlotObject* object);
    // The slot that shows the slot number under the current stance, else null.
    HUDSlot* GetSlotForShortcut(int slotNumber) const;
    HUDSlot* GetSlot(int index) const { return index >= 0 && index < kSlotCount ? slots_[index] : nullptr; }
    // Clears and refills every slot from the shortcut list.
    void Rebuild();
    // Spell and action entries and the stance slots again (the spell book changed).
    void RefreshSpellsAndActions();
    void RefreshItems();
    void SetSlotsDraggable(int flag);
    void UpdateExpBar();
    PanelShortcutFunc* GetFuncPanel() const { return func_; }
    DlgTypeSpell* GetTypeSpell() const { return typeSpell_; }
    CHUDProgressBar* GetExpBar() const { return m_pPbrExp; }
    // Far beyond any stance the bar can show (signed 8-bit slot numbers reach stance 3), far inside int: a
    // stance from message 57 outside +-kStanceBound is refused.
    static constexpr std::int32_t kStanceBound = 1000000;
    std::int32_t GetStance() const { return stance_; }
    // The experience inside the current level as the bar shows it (0 when negative).
    std::uint64_t GetExperience() const { return inside_ > 0 ? static_cast<std::uint64_t>(inside_) : 0; }
    void SetExperience(std::uint64_t experience) { inside_ = static_cast<std::int64_t>(experience); }
    bool IsAllDisabled() const { return allDisabled_; }
    static const std::string& GetKeyCaption(int index);
    // The last key the hotkey dispatcher handed over (taken or not).
    std::uint32_t GetLastKey() const { return lastKey_; }
    // The bar's game messages, as the message bus hands them on: 1 for its ids.
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

private:
    void OnExpandChecked(CHUDEventArgs* args);
    void EnsureTypeSpell();
    void ApplyExpand();
    void LoadExpand();
    void BindSlotNumbers();
    void RefreshSpellSlots();
    void RefreshStanceSlots();
    void UpdateItemCooldowns();
    void RefreshSpellTips();
    void HideActivationSprites();
    void EnableAll();
    void ApplyControlEffects();
    bool IsVisibleEntry(int slotNumber, int& index) const;
    // The bag filter for using an item object of the bar: 1 (bound units) when the entry shown on the
    // object's slot stands for the bound stock, else 2 (unbound units); 0 when no bar slot shows it.
    int BagFilterOf(const SlotObject* object) const;

    HUDSlot* slots_[kSlotCount] = {};
    PanelShortcutSlots* panels_[4] = {};
    PanelShortcutFunc* func_ = nullptr;
    DlgTypeSpell* typeSpell_ = nullptr;
    bool typeSpellFailed_ = false;
    CHUDProgressBar* m_pPbrExp = nullptr;
    CHUDCheckBox* m_pChkLeft = nullptr;
    CHUDCheckBox* m_pChkRight = nullptr;
    std::int32_t serverMaxLevel_ = -1;
    std::int32_t autoMaxLevel_ = -1;
    std::int32_t recoupOpen_ = 0;
    bool allDisabled_ = false;
    bool spellsDisabled_ = false;
    std::int32_t stance_ = 1;
    std::int64_t inside_ = 0;
    std::uint32_t lastKey_ = 0;
};

// Null while the dialog does not exist.
extern DlgShortcutBar* g_pDlgShortcutBar;
