// The activity tracker ("DlgActivityTrack.xml" on the world screen): a movable, resizable, collapsible
// window listing the player's and the gang's activities that run now or start later today, by time of
// day, each with its time span and, while it runs, a join button. It shows from level 20 while the daily
// assistant's tracker option is on. Its rectangle, collapse state and expanded height are kept in the
// character profile.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/ActivityRecord.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDWindowRef.h"

namespace engine {
class MessageReader;
}
class CHUDButton;
class CHUDCheckBox;
class CHUDEventArgs;
class CHUDRadioButton;
class CHUDResizeButton;
class CHUDResizeEventArgs;
class CHUDTreeView;
class CHUDTreeViewItem;
class GuiStringEvent;
class GuiTripleIntEvent1016;
class RichDocument;
class TZorMessageBox;
struct CHUDSplitStyle;

class DlgActivityTrack : public CHUDDialog {
public:
    static constexpr std::int32_t kMinLevel = 20;
    static constexpr int kMinWidth = 100;
    static constexpr int kMinHeight = 100;
    static constexpr int kIdleSplitStyle = 1201;
    static constexpr std::uint32_t kMsgEnroll = 524; // INLMSG_ACTIVITY_ENROLL
    static constexpr std::int32_t kErrorInCombat = 19563;

    struct TrackedActivity {
        std::int32_t index = 0;  // the position when it was added
        std::int32_t source = 0; // 0 the player's own list, 1 the gang's
        ActivityRecord record;
    };
    struct TrackRow {
        std::int32_t index = 0;
        CHUDTreeViewItem* item = nullptr;
        int joinKind = 0; // 0 none, 1 through the NPC (asks first), 2 direct
    };

    // Becomes the module-wide instance.
    DlgActivityTrack();
    ~DlgActivityTrack() override;
    DlgActivityTrack(const DlgActivityTrack&) = delete;
    DlgActivityTrack& operator=(const DlgActivityTrack&) = delete;

    int OnInitDialog() override;
    int LoadState() override;
    void SaveState() override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    // Expands or collapses the window by the check box.
    virtual void ApplyShowState();

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    // Stores the option, then shows or hides the tracker by it and the local player's level.
    void SetTrackerEnabled(bool on);
    bool IsTrackerEnabled() const { return enabled_; }
    void UpdateVisibility();
    // What the visibility rule last decided.
    bool IsShownByRule() const { return shownByRule_; }

    // The tracked activities again from the data layer, sorted, and the tree rebuilt.
    void Rebuild();
    // Orders by the local time of day of the start, then by the activity id (both signed); equal keys
    // keep their order. The elements keep their indexes.
    static void SortTracked(std::vector<TrackedActivity>& list);
    // 0 none, 1 join through the hosting NPC, 2 direct enrolment; only while the activity runs.
    static int GetJoinKind(const ActivityRecord& record);
    // kind 1 or 2 for the element with that index (the row document's id).
    void Join(int kind, std::int32_t index);
    // Enrolment refused with 13: the row's join button is checked again.
    void RefreshJoinButton(std::int32_t activityId);

    // The size handle pressed, then dragged by (dx, dy): at least 100 x 100, the right edge kept.
    void BeginResize();
    void ResizeBy(int dx, int dy);
    void Relayout();

    const std::vector<TrackedActivity>& GetTracked() const { return tracked_; }
    const std::vector<TrackRow>& GetRows() const { return rows_; }
    RichDocument* GetRowDocument(int row) const;
    CHUDWindow* GetRowTime(int row) const;
    CHUDRadioButton* GetRowJoinButton(int row) const;
    CHUDCheckBox* GetShowCheck() const { return m_ui.m_pChkShow; }
    CHUDTreeView* GetTree() const { return m_ui.m_pTreeView; }
    bool HasOpenBox() const { return box_ != nullptr; }

private:
    void AddTracked(int source, const ActivityRecord& record);
    void BuildTree();
    CHUDTreeViewItem* MakeRowItem(const TrackedActivity& element, int& joinKind);
    bool AddTimeChild(CHUDTreeViewItem* item, const TrackedActivity& element);
    void SetUpJoinButtons();
    void ApplyJoinRule(CHUDWindow* button, const TrackedActivity& element);
    TrackedActivity* FindByIndex(std::int32_t index);
    TrackedActivity* FindByActivity(std::int32_t activityId);
    int RowIndexOf(std::int32_t index) const;
    void JoinDirect(const TrackedActivity& element);
    void JoinWithConfirm(const TrackedActivity& element);
    void SendEnroll(std::int32_t activityId);
    int ItemIndent(CHUDTreeViewItem* item) const;

    void OnShowChecked(CHUDEventArgs* args);
    void OnTitlePressed(CHUDEventArgs* args);
    void OnTitleDragged(CHUDResizeEventArgs* args);
    void OnSizePressed(CHUDEventArgs* args);
    void OnSizeDragged(CHUDResizeEventArgs* args);
    void OnLink(GuiStringEvent* args);
    void OnEmbeddedButton(GuiTripleIntEvent1016* args);
    void OnBoxOk(TZorMessageBox* box);
    void OnBoxClosed(TZorMessageBox* box);

    struct Controls {
        CHUDResizeButton* m_pBtnTop = nullptr;
        CHUDCheckBox* m_pChkShow = nullptr;
        CHUDResizeButton* m_pBtnSize = nullptr;
        CHUDTreeView* m_pTreeView = nullptr;
        CHUDButton* m_pBtnTemplate = nullptr;
    } m_ui;
    std::vector<TrackedActivity> tracked_;
    std::vector<TrackRow> rows_;
    bool enabled_ = true;
    bool shownByRule_ = false;
    HUD_SIZE layoutSize_;
    HUD_SIZE expandedSize_;
    HUD_POSITION dragPos_;
    HUD_SIZE dragSize_;
    const CHUDSplitStyle* ownSplit_ = nullptr;
    HUDWindowRef<TZorMessageBox> box_;
    std::int32_t pendingActivity_ = 0;
};

// Null while the dialog does not exist.
extern DlgActivityTrack* g_pDlgActivityTrack;
