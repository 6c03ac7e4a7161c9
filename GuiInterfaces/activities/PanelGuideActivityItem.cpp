/*
 * Shows one hour of a timetable as a time caption and five slots, where a slot's visibility marks
 * it as taken. Reset frees the slots, SetHour writes the caption, and AddActivity fills slots with
 * records that the item points to but does not own. A click turns the slot's window id back into
 * its record and hands that to the activity information dialog.
 */
#include "GuiInterfaces/activities/PanelGuideActivityItem.h"

#include "GuiInterfaces/activities/DlgActivityInfo.h"
#include "game/slots/ActivitySlotObject.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/ActivityRecord.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/common/utlFormat.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/FormatText.h"

PanelGuideActivityItem::PanelGuideActivityItem(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PanelGuideActivityItem::OnLayoutLoaded() {
    time_ = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgGuide_ActivityAssistant_Item_LblTime"));
    if (!time_) return false;
    for (int i = 0; i < kSlots; ++i) {
        // The layout must number the slots without gaps, 30002 to 30006, because OnSlotClick
        // computes the index from the id.
        slots_[i] = dynamic_cast<HUDSlot*>(FindWindowByID(kFirstSlotId + i));
        if (!slots_[i]) return false;
        slots_[i]->SetDraggable(0);
        slots_[i]->BindNativeEvent(this, HUDEvent::LeftReleased, &PanelGuideActivityItem::OnSlotClick);
    }
    return true;
}

// Hiding a slot is what makes it free for AddActivity. The hour bounds and the owner tag keep
// their values.
void PanelGuideActivityItem::Reset() {
    if (time_) time_->SetCaption(CHUDString());
    for (int i = 0; i < kSlots; ++i) {
        records_[i] = nullptr;
        if (!slots_[i]) continue;
        slots_[i]->SetObject(nullptr);
        slots_[i]->Show(0);
    }
    Show(0);
}

void PanelGuideActivityItem::SetHour(std::uint32_t start, std::uint32_t end) {
    hourStart_ = start;
    hourEnd_ = end;
    CHUDString from, to;
    FormatDateHM(from, static_cast<std::int32_t>(start));
    FormatDateHM(to, static_cast<std::int32_t>(end));
    std::wstring text;
    FormatTextW(text, GetHUDString("IDS_DLG_GUIDE_ACTIVITY_TIME_FMT"), from, to);
    if (time_) time_->SetCaption(text);
}

bool PanelGuideActivityItem::AddActivity(const ActivityRecord* record) {
    if (!record) return false;
    int slot = -1;
    // Records are compared by address, not content. This pass covers all the slots before a free
    // one is looked for, so adding a record twice reuses its slot.
    for (int i = 0; i < kSlots && slot < 0; ++i)
        if (slots_[i] && slots_[i]->IsVisible() && records_[i] == record) slot = i;
    for (int i = 0; i < kSlots && slot < 0; ++i)
        if (slots_[i] && !slots_[i]->IsVisible()) slot = i;
    if (slot < 0) return false;
    // Without a template the slot stays empty but still stands for the record.
    slots_[slot]->SetObject(MakeActivitySlotObject(record));
    records_[slot] = record;
    slots_[slot]->Show(1);
    return true;
}

void PanelGuideActivityItem::OnSlotClick(CHUDEventArgs* args) {
    if (!args) return;
    // Sender 30004 gives index 2; an id outside the five slots, or a slot without a record, is
    // ignored.
    const int index = args->senderId - kFirstSlotId;
    if (index < 0 || index >= kSlots || !records_[index]) return;
    if (g_pDlgActivityInfo) g_pDlgActivityInfo->ShowActivity(records_[index], true, ownerTag_);
}

PanelGuideActivityItem* CreateActivityItemPanel(const char* layout, CHUDWindow* parent) {
    return CreatePanelFromLayout<PanelGuideActivityItem>(layout, parent);
}
