// One row of an activity timetable ("DlgGuide_ActivityAssistant_Item.xml"): the hour it covers and the
// icons of up to five activities that start in it. A click on an icon opens the activity information
// dialog on that activity with the item's owner tag. The guide dialog's assistant page and the gang
// activity dialog fill their rows with it.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

struct ActivityRecord;
class CHUDEventArgs;
class CHUDLabel;
class HUDSlot;

class PanelGuideActivityItem : public CHUDPanel {
public:
    static constexpr int kSlots = 5;
    static constexpr int kFirstSlotId = 30002;
    static constexpr const char* kLayout = "DlgGuide_ActivityAssistant_Item.xml";

    explicit PanelGuideActivityItem(CHUDWindow* parent);
    bool OnLayoutLoaded() override;

    // Empties the time, the slots and their records and hides the slots and the item.
    void Reset();
    // The hour [start, end) in seconds; the time label shows both as hours and minutes.
    void SetHour(std::uint32_t start, std::uint32_t end);
    std::uint32_t GetHourStart() const { return hourStart_; }
    std::uint32_t GetHourEnd() const { return hourEnd_; }
    // Shows the record on the visible slot that already shows it, else on the first hidden slot; false
    // when all five are taken. The record must outlive the item's use of it (its owner's storage).
    bool AddActivity(const ActivityRecord* record);
    void OnSlotClick(CHUDEventArgs* args);

    void SetOwnerTag(std::int32_t tag) { ownerTag_ = tag; }
    std::int32_t GetOwnerTag() const { return ownerTag_; }
    CHUDLabel* GetTimeLabel() const { return time_; }
    HUDSlot* GetSlot(int i) const { return i >= 0 && i < kSlots ? slots_[i] : nullptr; }
    const ActivityRecord* GetSlotRecord(int i) const { return i >= 0 && i < kSlots ? records_[i] : nullptr; }

private:
    CHUDLabel* time_ = nullptr;
    HUDSlot* slots_[kSlots] = {};
    const ActivityRecord* records_[kSlots] = {};
    std::uint32_t hourStart_ = 0;
    std::uint32_t hourEnd_ = 0;
    std::int32_t ownerTag_ = 0;
};

// An item made on `parent` from the layout, with the HUD's panel show and hide handlers; null when the
// layout does not load (nothing is left on the parent then).
PanelGuideActivityItem* CreateActivityItemPanel(const char* layout, CHUDWindow* parent);
