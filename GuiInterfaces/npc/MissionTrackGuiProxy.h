// The mission tracker ("DlgMissionTrack.xml"): the tracked missions as a tree of rich-text lines, a
// numbered header per mission (the number is also its mark on the world map) and a line per visible
// condition. Which missions it holds is the mission log's decision; the list is kept in the character
// profile ("MissionTrack"). It also remembers the last automatic path so that it can be continued.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/npc/MissionTrackLine.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDCheckEventArgs;
class CHUDEventArgs;
class CHUDResizeEventArgs;
class CHUDTreeView;
class CHUDTreeViewItem;
class GuiStringEvent;
class GuiTripleIntEvent1016;
class RichDocument;
struct PlayerMissionRecord;

namespace engine {
class MessageReader;
}

struct MissionTrackEntry {
    std::int32_t missionId = 0;
    int number = 0;
    std::vector<MissionTrackLine> lines;
    CHUDTreeViewItem* headerItem = nullptr;
    std::int64_t trackTime = 0;
};

class MissionTrackGuiProxy : public CHUDDialog {
public:
    static constexpr int kMinWidth = 100, kMinHeight = 100, kMaxWidth = 500, kMaxHeight = 400;
    static constexpr int kSplitStyle = 1201;
    // The font of the mission numbers: on the header check boxes here and on the world map's points.
    static constexpr int kNumberFont = 1091;
    static constexpr std::uint32_t kMsgUseBee = 723;     // INLMSG_USE_BEE_FOR_QUEST
    static constexpr std::uint32_t kMsgClickStat = 748;  // INLMSG_SEND_UICLICK_STAT
    static constexpr std::int32_t kErrorNoLastPath = 13265;
    static constexpr std::int32_t kNoRouteMap = 998;

    // Becomes the module-wide instance.
    MissionTrackGuiProxy();
    ~MissionTrackGuiProxy() override;
    MissionTrackGuiProxy(const MissionTrackGuiProxy&) = delete;
    MissionTrackGuiProxy& operator=(const MissionTrackGuiProxy&) = delete;

    int OnInitDialog() override;
    int LoadState() override;
    void SaveState() override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // A mission's tracked flag changed or a tracked mission was updated.
    void UpdateMission(const PlayerMissionRecord* record);
    void RemoveMission(std::int32_t missionId);
    void ShowOnMap(std::int32_t missionId);
    MissionTrackEntry* FindEntry(std::int32_t missionId);
    int GetEntryCount() const { return static_cast<int>(entries_.size()); }
    const std::vector<MissionTrackEntry>& GetEntries() const { return entries_; }
    std::int32_t GetMapShownMission() const { return mapShown_; }
    // "T%dI%d" (button type, button id): the screen position of that button; the guides' off-screen
    // point when there is none or it lies outside the dialog.
    HUD_POSITION GetButtonPosition(const std::string& anchor) const;

    // The last automatic path: an NPC (GoToNpc) or a map point (the map manager's walk).
    void SetAutoPathTarget(std::int32_t npcId) { lastPathNpc_ = npcId; }
    std::int32_t GetAutoPathTarget() const { return lastPathNpc_; }
    void SetLastPathPoint(std::int32_t mapId, float x, float y, float z);
    void ContinueLastPath();
    // The drag of the resize handle by (dx, dy) from where it was pressed.
    void ResizeBy(int dx, int dy);
    void BeginResize();
    void Relayout();

    struct Controls {
        CHUDButton* m_pBtnTitle = nullptr;
        CHUDCheckBox* m_pChkShow = nullptr;
        CHUDButton* m_pBtnSize = nullptr;
        CHUDTreeView* m_pTree = nullptr;
        CHUDButton* m_pBtnMission = nullptr;
        CHUDCheckBox* m_pChkShowAll = nullptr;
        CHUDButton* m_pBtnContinueLastPath = nullptr;
    } m_ui;

private:
    void RefreshItems(std::int32_t missionId);
    void Renumber();
    void FillDocument(RichDocument* document, const std::string& markup, bool header, CHUDTreeViewItem* item);
    void DropEntry(std::int32_t missionId);
    void SaveTrackList();
    void UpdateShowAllCheck();
    RichDocument* NewLineDocument(std::int32_t id, const std::string& name);

    void OnLinkClicked(GuiStringEvent* args);
    void OnButtonClicked(GuiTripleIntEvent1016* args);
    void OnShowChecked(CHUDCheckEventArgs* args);
    void OnShowAllChecked(CHUDCheckEventArgs* args);
    void OnMissionClick(CHUDEventArgs*);
    void OnContinueClick(CHUDEventArgs*);
    void OnTitleDown(CHUDEventArgs* args);
    void OnTitleMove(CHUDResizeEventArgs* args);
    void OnSizeDown(CHUDEventArgs* args);
    void OnSizeMove(CHUDResizeEventArgs* args);

    std::vector<MissionTrackEntry> entries_;
    std::int32_t mapShown_ = 0;
    std::int32_t lastPathNpc_ = -1;
    std::int32_t lastPathMap_ = -1;
    float lastPathPoint_[3] = {};
    int expandedHeight_ = 0;
    bool expanded_ = true;
    HUD_POSITION dragPos_;
    HUD_SIZE dragSize_;
    HUD_POSITION dragCursor_;
    const CHUDSplitStyle* layoutSplit_ = nullptr;
};

// Null while the dialog does not exist.
extern MissionTrackGuiProxy* g_pMissionTrackGuiProxy;
