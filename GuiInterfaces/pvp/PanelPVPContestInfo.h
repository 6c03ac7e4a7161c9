// The PvP page of the sociality window ("DlgSocial_PVPInfo.xml"): the contest areas in a tree, the selected
// area's state, its contest points with their count-downs and the camps' scores.
#pragma once

#include <cstdint>

#include "game/pvp/ContestScores.h"
#include "hudlib/HUDPanel.h"

class CHUDItemEventArgs;
class CHUDLabel;
class CHUDListView;
class CHUDPicture;
class CHUDTree;

namespace engine {
class MessageReader;
}

class PanelPVPContestInfo : public CHUDPanel {
public:
    static constexpr std::uint32_t kMsgBaseInfo = 273;    // INLMSG_GS2C_PVP_CONTEST_BASE_INFO_NOTIFY
    static constexpr std::uint32_t kMsgScore = 276;       // INLMSG_GS2C_PVP_CONTEST_SCORE
    static constexpr std::uint32_t kMsgPointUpdate = 376; // INLMSG_MAP_PVP_POINT_UPDATE

    explicit PanelPVPContestInfo(CHUDWindow* parent);
    ~PanelPVPContestInfo() override;
    PanelPVPContestInfo(const PanelPVPContestInfo&) = delete;
    PanelPVPContestInfo& operator=(const PanelPVPContestInfo&) = delete;

    bool OnLayoutLoaded() override;
    void OnShow() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Selected area none, the first showing selects the first area again, tree and points emptied, the
    // camps' rows hidden.
    void Reset();
    void RebuildAreaTree();
    // Shows the area's information, points and scores and remembers it as selected.
    void SelectArea(std::int32_t areaId);
    void ShowAreaInfo(std::int32_t areaId);
    void FillPoints(std::int32_t areaId);
    bool ShowScores();

    std::int32_t GetSelectedArea() const { return selectedArea_; }
    CHUDTree* GetAreaTree() const { return m_ui.m_pTreeArea; }
    CHUDListView* GetPointList() const { return m_ui.m_pLvPoints; }
    CHUDLabel* GetAreaNameLabel() const { return m_ui.m_pLblAreaName; }
    CHUDLabel* GetStartTimeLabel() const { return m_ui.m_pLblStartTime; }
    CHUDLabel* GetStateLabel() const { return m_ui.m_pLblOccupiedState; }
    CHUDLabel* GetCampLabel() const { return m_ui.m_pLblOccupiedCamp; }
    const ContestScoreRows& GetScoreRows() const { return scores_; }

private:
    struct Controls {
        CHUDTree* m_pTreeArea = nullptr;
        CHUDListView* m_pLvPoints = nullptr;
        CHUDLabel* m_pLblPVPInfoTitle = nullptr;
        CHUDLabel* m_pLblAreaName = nullptr;
        CHUDLabel* m_pLblStartTime = nullptr;
        CHUDLabel* m_pLblOccupiedState = nullptr;
        CHUDLabel* m_pLblOccupiedCamp = nullptr;
        CHUDWindow* m_pPicCamp_0 = nullptr;
        CHUDWindow* m_pPicCamp_1 = nullptr;
        CHUDWindow* m_pPicCamp_2 = nullptr;
    };

    void OnSelectedItem(CHUDItemEventArgs* args);
    void SelectTreeItem(std::int32_t areaId);

    Controls m_ui;
    ContestScoreRows scores_;
    std::int32_t selectedArea_ = 0;
    bool firstShow_ = true;
};

// Null while the panel does not exist.
extern PanelPVPContestInfo* g_pPanelPVPContestInfo;
