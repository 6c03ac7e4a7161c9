// The ranking lists ("DlgRank.xml" on the world screen). The operator's web server publishes which
// rankings exist ("/charsortparam.php") and, per ranking and period, a page of ranked characters; the
// dialog shows the rankings as a tree of groups, the chosen ranking and period as a list with an observe
// button per character, the ranking's information and the period's reward text, and claims the period's
// reward from the game server. One query runs per kind of page; a second of a kind waits until the first
// has been collected.
#pragma once

#include <cstdint>
#include <vector>

#include "game/activities/RankDefinition.h"
#include "game/activities/RankGroupTable.h"
#include "game/activities/RankRow.h"
#include "hudlib/HUDDialog.h"
#include "services/web/WebQuery.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDItemEventArgs;
class CHUDLabel;
class CHUDListView;
class CHUDRadioButton;
class CHUDTree;
class CHUDTreeItem;
class GuiStringEvent;
class RichDocument;

namespace engine {
class MessageReader;
}

class DlgRank : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogout = 4;  // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgNotifyUrl = 397;   // INLMSG_S2C_NOTIFY_URL
    static constexpr std::uint32_t kMsgRankReward = 762;  // INLMSG_REQ_RANK_REWARD
    static constexpr int kPeriods = RankDefinition::kPeriods;
    static constexpr int kColumnObserve = 1;
    static constexpr int kColumnValue = 5;
    static constexpr std::uint32_t kCellFormat = 2056;
    static constexpr std::int32_t kScaledRankType = 4;
    static constexpr const char* kDefinitionsPage = "/charsortparam.php";

    DlgRank();
    ~DlgRank() override;
    DlgRank(const DlgRank&) = delete;
    DlgRank& operator=(const DlgRank&) = delete;

    int OnInitDialog() override;
    void Update() override;

    // Opens the dialog on the first ranking of the type, at the period (0-6), when the tree holds it.
    void OpenRank(std::int32_t rankType, std::int32_t period);
    void SelectRank(CHUDTreeItem* item, std::int32_t period);
    void RequestRankDefinitions();
    void RequestRankRows();
    void ClaimReward();
    // Engine thread, every draw: collects a finished definitions or rows query.
    void PollDefinitionsThread();
    void PollRowsThread();

    std::int32_t GetSelectedRankId() const { return selectedId_; }
    std::int32_t GetPeriod() const { return period_; }
    const std::vector<RankDefinition>& GetDefinitions() const { return definitions_; }
    const std::vector<RankRow>& GetRows() const { return rows_; }
    const RankGroupTable& GetGroups() const { return groups_; }
    bool IsFetchingDefinitions() const { return definitionsQuery_.IsBusy(); }
    bool IsFetchingRows() const { return rowsQuery_.IsBusy(); }
    CHUDTree* GetTree() const { return m_ui.m_pTree; }
    CHUDListView* GetList() const { return m_ui.m_pLstv; }
    CHUDRadioButton* GetPeriodButton(int period) const;
    CHUDButton* GetRewardButton() const { return m_ui.m_pBtnGetReward; }
    CHUDLabel* GetDescriptionLabel() const { return m_ui.m_pLblDesc; }
    RichDocument* GetRewardLabel() const { return m_ui.m_pRblReward; }
    // The tree's child item carrying the rank id, or null.
    CHUDTreeItem* FindRankItem(std::int32_t rankId) const;

private:
    struct Controls {
        CHUDRadioButton* m_pRadPeriods[kPeriods] = {};
        RichDocument* m_pRblReward = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDButton* m_pBtnGetReward = nullptr;
        CHUDListView* m_pLstv = nullptr;
        CHUDTree* m_pTree = nullptr;
        CHUDLabel* m_pLblDesc = nullptr;
        CHUDButton* m_pLstvBtn = nullptr;
    };

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    const RankDefinition* SelectedDefinition() const;
    void ClearDefinitions();
    void ClearRows();
    void BuildRankTree();
    void FillRankList();
    void AddRankRow(const RankRow& row);
    void ShowRankDescription();
    void UpdateRewardButton();
    void EnablePeriodButtons();
    void UpdateValueColumnCaption();
    void ChooseRank(std::int32_t rankId, std::int32_t period);
    void OnPeriodChecked(CHUDEventArgs* args);
    void OnTreeSelect(CHUDItemEventArgs* args);
    void OnObserve(CHUDEventArgs* args);
    void OnRewardLink(GuiStringEvent* args);
    void OnClose(CHUDEventArgs*);
    void OnClaim(CHUDEventArgs*);

    Controls m_ui;
    std::vector<RankDefinition> definitions_;
    std::vector<RankRow> rows_;
    RankGroupTable groups_;
    std::int32_t selectedId_ = 0;
    std::int32_t period_ = 0;
    WebQuery definitionsQuery_;
    WebQuery rowsQuery_;
    bool rowsScale_ = false; // the running rows query's pages are in hundredths
    int nextRowKey_ = 0;
};

// Null while the dialog does not exist.
extern DlgRank* g_pDlgRank;
