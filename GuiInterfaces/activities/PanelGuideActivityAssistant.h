// The activity assistant page of the guide book ("DlgGuide_ActivityAssistant.xml"): the day's activities
// as a timetable, one row per clock hour with the icons of up to five activities that start in it, and
// the server's date and time. The rows are item panels that stay in the list's window for the page's
// lifetime, hidden in a pool while no row shows them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "datalayer/ActivityRecord.h"
#include "hudlib/HUDPanel.h"

namespace engine {
class MessageReader;
}
class CHUDLabel;
class CHUDListView;
class PanelGuideActivityItem;
class RichDocument;

class PanelGuideActivityAssistant : public CHUDPanel {
public:
    explicit PanelGuideActivityAssistant(CHUDWindow* parent);
    ~PanelGuideActivityAssistant() override;
    PanelGuideActivityAssistant(const PanelGuideActivityAssistant&) = delete;
    PanelGuideActivityAssistant& operator=(const PanelGuideActivityAssistant&) = delete;

    bool OnLayoutLoaded() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The activity list again: one activity per start time (the first of the data layer's order wins),
    // visited in ascending start time.
    void Rebuild();
    void BuildRows();
    // Deletes the rows (the item panels go back to the pool, reset).
    void ClearRows();

    CHUDListView* GetList() const { return list_; }
    CHUDLabel* GetDateLabel() const { return date_; }
    PanelGuideActivityItem* GetRowItem(int row) const;
    std::size_t GetItemCount() const { return allItems_.size(); }
    std::size_t GetFreeItemCount() const { return freeItems_.size(); }

private:
    PanelGuideActivityItem* TakeItemForRow();

    CHUDListView* list_ = nullptr;
    CHUDLabel* date_ = nullptr;
    RichDocument* desc_ = nullptr;
    bool subscribed_ = false;
    std::vector<PanelGuideActivityItem*> allItems_;
    std::vector<PanelGuideActivityItem*> freeItems_;
    std::map<std::uint32_t, ActivityRecord> activities_; // by start time
};
