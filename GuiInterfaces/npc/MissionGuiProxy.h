// The mission log ("DlgMission.xml", hotkey L): the taken missions in a tree grouped by type with the
// selected mission's description, give-up, tracking and map buttons (information page), and the missions
// the player could take grouped by their group text (search page). Keeps the tree in step with the
// server's mission messages, owns the mission timers and decides which missions the tracker shows.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDCheckEventArgs;
class CHUDEventArgs;
class CHUDItemEventArgs;
class CHUDKeyMsg;
class CHUDLabel;
class CHUDPanel;
class CHUDRadioButton;
class CHUDScrollBar;
class CHUDTreeView;
class CHUDTreeViewItem;
class CHUDValueEventArgs;
class CHUDWindow;
class GuiStringEvent;
class MissionTimerSet;
class PanelMissionItem;
struct PlayerMissionRecord;

namespace engine {
class MessageReader;
}

class MissionGuiProxy : public CHUDDialog {
public:
    static constexpr int kGroups = 10;
    static constexpr int kShownGroups = 7;
    static constexpr int kMaxTracked = 60;
    static constexpr int kMaxMissions = 50;
    static constexpr std::int32_t kErrorNoMission = 3036;
    static constexpr std::int32_t kErrorTrackerFull = 3037;
    static constexpr std::int32_t kErrorNoConditions = 3038;

    // Becomes the module-wide instance.
    MissionGuiProxy();
    ~MissionGuiProxy() override;
    MissionGuiProxy(const MissionGuiProxy&) = delete;
    MissionGuiProxy& operator=(const MissionGuiProxy&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // A clicked link of a description page or of the NPC talk page: kind 1 walks to the NPC of the id,
    // kind 2 asks the server (INLMSG_C2D_QUEST_QUERY_SELECT), any other goes to the talk dialog.
    void OnLinkClicked(const std::string& idText, std::int32_t customData);
    // A search-page text the NPC talk sent (talk type 0x10005).
    void ShowQueryText(const std::string& markup);

    void AddMission(std::int32_t missionId);
    void UpdateMission(std::int32_t missionId, const PlayerMissionRecord& before, const PlayerMissionRecord& after);
    void RemoveMission(std::int32_t missionId);
    void Clear();
    void RestoreTracking();
    void SetTracked(std::int32_t missionId, bool forced);
    void FillOfferList(engine::MessageReader& reader);
    void SelectMission(std::int32_t missionId);
    // The give-up question of the selected mission ("" without a record).
    std::wstring GiveUpQuestion() const;
    void GiveUpSelected();
    void ShowInformationPage(bool information);

    // The location the player is being walked to (0: none).
    void SetAutoPathTarget(std::int32_t locationId) { autoPathTarget_ = locationId; }
    std::int32_t GetAutoPathTarget() const { return autoPathTarget_; }

    struct Taken {
        std::int32_t id = 0;
        int group = 0;
        CHUDTreeViewItem* item = nullptr;
    };
    struct Offered {
        std::int32_t id = 0;
        std::int32_t switchFlags = 0;
        CHUDTreeViewItem* item = nullptr;
    };
    const std::map<std::int32_t, Taken>& GetTaken() const { return taken_; }
    const std::map<std::int32_t, Offered>& GetOffered() const { return offered_; }
    PanelMissionItem* GetPanel(std::int32_t missionId) const;
    CHUDTreeViewItem* GetGroupItem(int type) const { return type >= 0 && type < kGroups ? groups_[type] : nullptr; }
    std::int32_t GetSelectedMission() const { return selected_; }
    MissionTimerSet& GetTimers() { return *timers_; }

    struct Controls {
        CHUDTreeView* pTree = nullptr;
        CHUDLabel* pLblTempl = nullptr;
        CHUDButton* pBtnMap = nullptr;
        CHUDWindow* pFrmBtnMapBG = nullptr;
        CHUDCheckBox* pChkTrackAll = nullptr;
        CHUDTreeView* pTreeFind = nullptr;
        CHUDPanel* pDynamicPanelDes = nullptr;
        CHUDPanel* pDynamicPanelFind = nullptr;
        CHUDButton* pBtnCancel = nullptr;
        CHUDButton* pBtnGoTo = nullptr;
        CHUDRadioButton* pRadioSearch = nullptr;
        CHUDRadioButton* pRadioInfo = nullptr;
        CHUDCheckBox* pChbxTrack = nullptr;
        CHUDLabel* pMissionLabel = nullptr;
        CHUDLabel* pSearchLabel = nullptr;
        CHUDButton* pBtnClose = nullptr;
        CHUDButton* pBtnHelp = nullptr;
    } m_ui;
    CHUDScrollBar* m_pScrollBarPanelDesV = nullptr;
    CHUDScrollBar* m_pScrollBarPanelFindV = nullptr;

private:
    std::wstring Caption(const PlayerMissionRecord& record) const;
    void MakeGroups();
    // The new item, or null when the tree refused it.
    CHUDTreeViewItem* InsertByLevel(CHUDTreeView* tree, CHUDTreeViewItem* group, CHUDWindow* control,
                                    std::int32_t missionId, int level);
    void ShowCurrentPage();
    void ShowDescription();
    void ShowOffer();
    void SetPanelMarkup(const std::string& markup, CHUDPanel* panel, CHUDScrollBar* bar);
    void UpdateScroll(CHUDPanel* panel, CHUDScrollBar* bar);
    void UpdateCountLabel();
    void OnAutoPathEnd();

    void OnTreeSelected(CHUDItemEventArgs* args);
    void OnFindSelected(CHUDItemEventArgs* args);
    void OnTrackChecked(CHUDCheckEventArgs* args);
    void OnItemCheckClick(CHUDCheckEventArgs* args);
    void OnTrackAll(CHUDCheckEventArgs* args);
    void OnMapClick(CHUDEventArgs*);
    void OnCancelClick(CHUDEventArgs*);
    void OnGoToClick(CHUDEventArgs*);
    void OnSearchChecked(CHUDCheckEventArgs* args);
    void OnInfoChecked(CHUDCheckEventArgs* args);
    void OnCloseClick(CHUDEventArgs*);
    void OnDesScroll(CHUDValueEventArgs* args);
    void OnFindScroll(CHUDValueEventArgs* args);
    void OnDescriptionLink(GuiStringEvent* args);

    std::array<CHUDTreeViewItem*, kGroups> groups_{};
    std::map<std::int32_t, Taken> taken_;
    std::map<std::string, CHUDTreeViewItem*> searchGroups_;
    std::map<std::int32_t, Offered> offered_;
    std::int32_t selected_ = 0;
    std::int32_t selectedOffered_ = 0;
    std::int32_t autoPathTarget_ = 0;
    std::unique_ptr<MissionTimerSet> timers_;
};

// Null while the dialog does not exist.
extern MissionGuiProxy* g_pMissionGuiProxy;
