/*
 * Turns the data layer's activity list into an hourly timetable. Rebuild copies the list into a
 * map sorted by start time, and BuildRows walks that map and opens a new list row whenever the
 * clock hour changes. The rows' item panels hold pointers into the map, so the rows are cleared
 * before the map changes. Panels are created on demand and reused through a free list. Once the
 * layout has loaded, messages drive the page: 522 rebuilds it, 4 empties it and 344 sets the date
 * label.
 */
#include "GuiInterfaces/activities/PanelGuideActivityAssistant.h"

#include "GuiInterfaces/activities/PanelGuideActivityItem.h"
#include "datalayer/CActivityDAO.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/common/utlFormat.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "shell/DataLayer.h"

namespace {
constexpr std::uint32_t kPanelGuideActivityAssistantMessages[] = {3, 4, 344, 522, 523};
constexpr std::uint32_t kHour = 3600;
} // namespace

PanelGuideActivityAssistant::PanelGuideActivityAssistant(CHUDWindow* parent) : CHUDPanel(parent) {}

PanelGuideActivityAssistant::~PanelGuideActivityAssistant() {
    // The flag is set after all controls were found, so a page whose layout failed has no
    // subscriptions to take back.
    if (subscribed_)
        for (std::uint32_t id : kPanelGuideActivityAssistantMessages) DataLayer_Instance().Unsubscribe(id, this);
}

bool PanelGuideActivityAssistant::OnLayoutLoaded() {
    // The first missing control fails the loading, without a log line.
    list_ = dynamic_cast<CHUDListView*>(FindWindowByName("DlgGuide_ActivityAssistant_LstvList"));
    if (!list_) return false;
    date_ = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgGuide_ActivityAssistant_LblDate"));
    if (!date_) return false;
    desc_ = dynamic_cast<RichDocument*>(FindWindowByName("DlgGuide_ActivityAssistant_RblDesc"));
    if (!desc_) return false;
    for (std::uint32_t id : kPanelGuideActivityAssistantMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelGuideActivityAssistant::OnMessage));
    subscribed_ = true;
    return true;
}

int PanelGuideActivityAssistant::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case 3:
        case 523:
            return 1;
        case 4:
            ClearRows();
            activities_.clear();
            return 1;
        case 344: {
            // The first 32 bits are skipped and the second 32 are the time; the overrun check
            // after both reads keeps a short message from changing the label.
            if (!reader) return 1;
            reader->TakeBits(32);
            const std::uint32_t time = reader->TakeBits(32);
            if (reader->Overrun() || !date_) return 1;
            CHUDString text;
            date_->SetCaption(FormatDateMDHM(text, static_cast<std::int32_t>(time)));
            return 1;
        }
        case 522:
            Rebuild();
            return 1;
        default:
            return 0;
    }
}

void PanelGuideActivityAssistant::Rebuild() {
    // The rows point into the map: they let go of it before it changes.
    ClearRows();
    activities_.clear();
    if (g_pActivityDao)
        for (const ActivityRecord& record : g_pActivityDao->GetActivityList())
            activities_.emplace(static_cast<std::uint32_t>(record.startTime), record);
    BuildRows();
}

void PanelGuideActivityAssistant::ClearRows() {
    if (list_) {
        // The rows go, their item panels stay in the list's window (hidden, in the pool): each cell lets
        // go of its panel before the rows are deleted.
        for (int row = 0; row < list_->GetRowCount(); ++row)
            if (CHUDListViewItem* cell = list_->GetCell(row, 0)) cell->SetControl(nullptr);
        list_->DeleteAllRows(false);
    }
    // Refilling the pool from the full list, not row by row, means no panel can be lost or entered
    // twice, and panels are handed out again in creation order.
    freeItems_ = allItems_;
    for (PanelGuideActivityItem* item : freeItems_) item->Reset();
}

PanelGuideActivityItem* PanelGuideActivityAssistant::TakeItemForRow() {
    PanelGuideActivityItem* item = nullptr;
    if (!freeItems_.empty()) {
        item = freeItems_.front();
        freeItems_.erase(freeItems_.begin());
    } else {
        item = CreateActivityItemPanel(PanelGuideActivityItem::kLayout, list_->GetLVWindow());
        if (!item) return nullptr;
        allItems_.push_back(item);
    }
    // Reset hides the panel, so Show has to come after it.
    item->Reset();
    item->Show(1);
    list_->InsertRow(list_->GetRowCount(), 0, item, 0, 0);
    return item;
}

void PanelGuideActivityAssistant::BuildRows() {
    if (!list_) return;
    ClearRows();
    PanelGuideActivityItem* current = nullptr;
    // Ascending order keeps activities of one hour next to each other, so comparing with the
    // current row is enough to get one row per hour. Map nodes do not move, so the record pointers
    // handed to the rows hold until activities_ is cleared.
    for (const auto& entry : activities_) {
        // Integer division rounds down to the full hour: 7500 / 3600 is 2, which gives 7200, and
        // the row covers 7200 up to 10800.
        const std::uint32_t hour = entry.first / kHour * kHour;
        if (!current || hour != current->GetHourStart()) {
            current = TakeItemForRow();
            // A row whose layout does not load leaves the rest of the day out.
            if (!current) return;
            current->SetHour(hour, hour + kHour);
        }
        // A sixth activity of the hour finds no slot and is not shown.
        current->AddActivity(&entry.second);
    }
}

// Null when there is no list, no cell, or a cell whose control was released or is of another type.
PanelGuideActivityItem* PanelGuideActivityAssistant::GetRowItem(int row) const {
    CHUDListViewItem* cell = list_ ? list_->GetCell(row, 0) : nullptr;
    return cell ? dynamic_cast<PanelGuideActivityItem*>(cell->GetControl()) : nullptr;
}
