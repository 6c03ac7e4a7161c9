// One row of an activity timetable ("DlgGuide_ActivityAssistant_Item.xml"): the hour it covers and the
// icons of up to five activities that start in it. A click on an icon opens the activity information on
// that activity with the item's owner tag (1 for the gang's rows). The guide book's activity page and the
// gang activity dialog fill their rows with it.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

struct ActivityRecord;
class CHUDContainer;
class CHUDLabel;
class HUDSlot;

class PanelGuideActivityItem : public CHUDPanel {
public:
    static constexpr int kSlots = 5;
    static constexpr int kFirstSlotId = 30002;

    explicit PanelGuideActivityItem(CHUDWindow* parent) : CHUDPanel(parent) {}
    bool OnLayoutLoaded() override;

    // Empties the time text and the slots and hides the item.
    void Reset();
    void SetHour(std::uint32_t start, std::uint32_t end);
    std::uint32_t GetHourStart() const { return start_; }
    std::uint32_t GetHourEnd() const { return end_; }
    // Shows the record in the slot already showing it, else in the first hidden slot; the record must
    // outlive the item's use of it. 0 when no slot is free.
    int AddActivity(const ActivityRecord* record);
    void SetOwnerTag(std::int32_t tag) { ownerTag_ = tag; }
    std::int32_t GetOwnerTag() const { return ownerTag_; }

    CHUDLabel* GetTimeLabel() const { return time_; }
    HUDSlot* GetSlot(int i) const { return i >= 0 && i < kSlots ? slots_[i] : nullptr; }
    const ActivityRecord* GetSlotRecord(int i) const { return i >= 0 && i < kSlots ? records_[i] : nullptr; }

    void OnSlotClick(CHUDEventArgs* args);

private:
    CHUDLabel* time_ = nullptr;
    HUDSlot* slots_[kSlots] = {};
    const ActivityRecord* records_[kSlots] = {};
    std::uint32_t start_ = 0;
    std::uint32_t end_ = 0;
    std::int32_t ownerTag_ = 0;
};

// A new item in `parent` filled from `layout`, with the HUD's panel show and hide handlers; null when the
// layout does not load (nothing is then left in the parent).
PanelGuideActivityItem* CreateActivityItemPanel(const char* layout, CHUDWindow* parent);
