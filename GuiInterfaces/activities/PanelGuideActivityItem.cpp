#include "GuiInterfaces/activities/PanelGuideActivityItem.h"

#include <string>

#include "GuiInterfaces/activities/DlgActivityInfo.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/slots/ActivitySlotObject.h"
#include "GuiInterfaces/slots/HUDSlot.h"
#include "GuiInterfaces/slots/SlotObjectFactory.h"
#include "datalayer/ActivityRecord.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/common/utlFormat.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/FormatText.h"

namespace {
constexpr const char* kLogFile = "GuiInterfaces/PanelGuideActivityItem";
}

PanelGuideActivityItem* CreateActivityItemPanel(const char* layout, CHUDWindow* parent) {
    return parent ? CreatePanelFromLayout<PanelGuideActivityItem>(layout, parent) : nullptr;
}

bool PanelGuideActivityItem::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, time_, "DlgGuide_ActivityAssistant_Item_LblTime", kLogFile);
    for (int i = 0; i < kSlots; ++i) {
        slots_[i] = dynamic_cast<HUDSlot*>(FindWindowByID(kFirstSlotId + i));
        if (!slots_[i]) return false;
        slots_[i]->SetDraggable(0);
        slots_[i]->BindNativeEvent(this, HUDEvent::LeftReleased, &PanelGuideActivityItem::OnSlotClick);
    }
    return true;
}

void PanelGuideActivityItem::Reset() {
    if (time_) time_->SetCaption(std::wstring());
    for (int i = 0; i < kSlots; ++i) {
        if (slots_[i]) {
            slots_[i]->SetObject(nullptr);
            slots_[i]->Show(0);
        }
        records_[i] = nullptr;
    }
    Show(0);
}

void PanelGuideActivityItem::SetHour(std::uint32_t start, std::uint32_t end) {
    start_ = start;
    end_ = end;
    if (!time_) return;
    std::wstring from;
    std::wstring to;
    FormatDateHM(from, static_cast<std::int32_t>(start));
    FormatDateHM(to, static_cast<std::int32_t>(end));
    std::wstring text;
    time_->SetCaption(FormatTextW(text, GetHUDString("IDS_DLG_GUIDE_ACTIVITY_TIME_FMT"), from, to));
}

int PanelGuideActivityItem::AddActivity(const ActivityRecord* record) {
    if (!record) return 0;
    int free = -1;
    for (int i = 0; i < kSlots; ++i) {
        if (!slots_[i]) continue;
        if (slots_[i]->IsVisible() && records_[i] == record) {
            free = i;
            break;
        }
        if (free < 0 && !slots_[i]->IsVisible()) free = i;
    }
    if (free < 0) return 0;
    slots_[free]->SetObject(MakeActivitySlotObject(record));
    records_[free] = record;
    slots_[free]->Show(1);
    return 1;
}

void PanelGuideActivityItem::OnSlotClick(CHUDEventArgs* args) {
    if (!args) return;
    const int i = args->senderId - kFirstSlotId;
    if (i < 0 || i >= kSlots || !records_[i]) return;
    if (g_pDlgActivityInfo) g_pDlgActivityInfo->ShowActivity(records_[i], true, ownerTag_);
}
