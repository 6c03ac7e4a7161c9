// One row of the gang building window ("DlgGangBuilding_Item.xml"): five consecutive levels of one
// building side by side (page 0 levels 1 to 5, page 1 levels 6 to 10), each with its picture, name,
// durability, state and construction progress.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDLabel;
class CHUDPicture;
class CHUDProgressBar;
struct GangBuildingEntry;
struct GangBuildingLevel;
struct GangBuildingTemplate;

class PnlGangBuildingItem : public CHUDPanel {
public:
    static constexpr int kSlots = 5;

    explicit PnlGangBuildingItem(CHUDWindow* parent);

    bool OnLayoutLoaded() override;

    // Fills the slots of the page from the building's levels in data order.
    void ShowPage(const GangBuildingEntry& state, int page);
    // While the building is being raised and its level lies on this page: the construction progress on
    // the slot of the level being built.
    void UpdateBuildProgress(const GangBuildingEntry& state);

    std::int32_t GetBuildingId() const { return buildingId_; }
    int GetPage() const { return page_; }
    CHUDProgressBar* GetDurabilityBar(int slot) const { return Valid(slot) ? slots_[slot].hp : nullptr; }
    CHUDPicture* GetPicture(int slot) const { return Valid(slot) ? slots_[slot].picture : nullptr; }
    CHUDLabel* GetNameLabel(int slot) const { return Valid(slot) ? slots_[slot].name : nullptr; }
    CHUDLabel* GetStateLabel(int slot) const { return Valid(slot) ? slots_[slot].state : nullptr; }
    CHUDProgressBar* GetBuildBar(int slot) const { return Valid(slot) ? slots_[slot].build : nullptr; }

private:
    struct Slot {
        CHUDProgressBar* hp = nullptr;
        CHUDPicture* picture = nullptr;
        CHUDLabel* name = nullptr;
        CHUDLabel* state = nullptr;
        CHUDProgressBar* build = nullptr;
    };
    static bool Valid(int slot) { return slot >= 0 && slot < kSlots; }
    void FillSlot(const GangBuildingEntry& state, const GangBuildingTemplate& building, const GangBuildingLevel& level,
                  int slot);

    Slot slots_[kSlots];
    std::int32_t buildingId_ = 0;
    int page_ = 0;
};
