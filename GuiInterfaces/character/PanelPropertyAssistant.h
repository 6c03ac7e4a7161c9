// The assistant page of the property window ("DlgProperty_Assistant.xml"): the auto-battle and
// auto-recover settings. For now it keeps the auto-battle switch, the fight slots and the recover items,
// and counts the per-frame ticks the property window gives it; the controller behind them comes later.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

struct ItemInstanceRecord;
class SlotObject;

class PanelPropertyAssistant : public CHUDPanel {
public:
    explicit PanelPropertyAssistant(CHUDWindow* parent);
    ~PanelPropertyAssistant() override;
    PanelPropertyAssistant(const PanelPropertyAssistant&) = delete;
    PanelPropertyAssistant& operator=(const PanelPropertyAssistant&) = delete;

    bool IsAutoBattleOn() const { return autoBattle_; }
    void RequestAutoBattle(bool on) { autoBattle_ = on; }
    void AutoBattleCastSpell(std::int32_t spellId) { castSpell_ = spellId; }
    std::int32_t GetAutoBattleSpell() const { return castSpell_; }
    // Fight slots 2, 3 and 4 hold a reference to their object; other slots do nothing.
    void SetFightSlot(SlotObject* object, int slot);
    SlotObject* GetFightSlot(int slot) const { return slot >= 2 && slot <= 4 ? fightSlots_[slot - 2] : nullptr; }
    void SetRecoverItem(const ItemInstanceRecord* item, int slot);
    const ItemInstanceRecord* GetRecoverItem(int slot) const { return slot == 0 || slot == 1 ? recover_[slot] : nullptr; }
    void SaveFightSettings() { ++saves_; }
    int GetFightSettingsSaves() const { return saves_; }
    void LoadFightSettingsOnce() { ++loads_; }
    int GetFightSettingsLoads() const { return loads_; }
    // The per-frame work, run whether or not the page or its dialog shows.
    void Tick() { ++ticks_; }
    int GetTickCount() const { return ticks_; }
    // What the page does when its dialog hides while it shows.
    void OnDialogHidden() {}

private:
    bool autoBattle_ = false;
    std::int32_t castSpell_ = -1;
    SlotObject* fightSlots_[3] = {};
    const ItemInstanceRecord* recover_[2] = {};
    int saves_ = 0;
    int loads_ = 0;
    int ticks_ = 0;
};
