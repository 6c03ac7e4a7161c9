// The daily assistant ("DlgGuideDaily.xml" on the world screen): the day's activities of the player and
// the gang and the instances the server reports progress for, with their times, ratings, counts and the
// buttons to take part; six module tabs filter the list and a selected row shows its details.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/ActivityRecord.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDWindowRef.h"

namespace engine {
class MessageReader;
}
struct ActivityTemplate;
struct InstanceProgress;
class CHUDButton;
class CHUDCheckBox;
class CHUDLabel;
class CHUDListView;
class CHUDRadioButton;
class CHUDScrollBar;
class GuiStringEvent;
class PanelDaylyAssistantStarLevel;
class RichDocument;
class RichTooltip;
class TZorMessageBox;

class DlgDaylyAssistant : public CHUDDialog {
public:
    static constexpr int kModules = 6;
    static constexpr int kFirstModuleId = 40001;
    static constexpr std::uint32_t kMsgInstanceInfoUp = 530; // INLMSG_REQ_INST_INFO_FIELD_UP
    static constexpr std::uint32_t kMsgEnroll = 524;         // INLMSG_ACTIVITY_ENROLL
    static constexpr std::int32_t kErrorInCombat = 19563;
    static constexpr int kFirstMedal = 1000438;

    struct ListedActivity {
        std::int32_t source = 0; // 0 the player's own list, 1 the gang's
        ActivityRecord record;
    };

    // Becomes the module-wide instance.
    DlgDaylyAssistant();
    ~DlgDaylyAssistant() override;
    DlgDaylyAssistant(const DlgDaylyAssistant&) = delete;
    DlgDaylyAssistant& operator=(const DlgDaylyAssistant&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override {}
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void SelectModule(int index);
    void RebuildActivities();
    void FillList();
    void ShowDetails();
    void ClearDetails();
    void LoadOptions();
    void SaveOptions();

    int GetModule() const { return module_; }
    const std::vector<ListedActivity>& GetActivities() const { return activities_; }
    const std::vector<std::int32_t>& GetInstanceIds() const { return instanceIds_; }
    CHUDListView* GetList() const { return m_ui.m_pLstv; }
    PanelDaylyAssistantStarLevel* GetStarPanel(int row) const;
    CHUDButton* GetRowButton(int row, int column) const;
    CHUDLabel* GetRowLabel(int row, int column) const;
    CHUDCheckBox* GetActivityCheck() const { return m_ui.m_pChkAct; }
    CHUDCheckBox* GetTransportCheck() const { return m_ui.m_pChkTransport; }
    CHUDLabel* GetNameLabel() const { return m_ui.m_pLblName; }
    CHUDLabel* GetTimeLabel() const { return m_ui.m_pLblTime; }
    CHUDLabel* GetLevelLabel() const { return m_ui.m_pLblLv; }
    RichDocument* GetNpcLabel() const { return m_ui.m_pRblNpc; }
    bool HasOpenBox() const { return box_ != nullptr; }

    // The rich-text document of the NPC line: "system" for location 0, else a path link to the location and
    // its map's name; empty when the location or its map is unknown.
    static std::string MakeNpcMarkup(std::int32_t locationId);
    // The entry-count tip with line `step` highlighted; null for a step above 4.
    static RichTooltip* MakeEnterCountTooltip(std::uint32_t step);

private:
    void AddListed(int source, const ActivityRecord& record);
    void AddActivityRow(const ActivityRecord& record, int source);
    bool AddInstanceRow(const InstanceProgress& progress);
    void UpdateInstanceRow(std::int32_t instanceId);
    void SortAndMedals();
    void RefreshJoinButtons(std::int32_t activityId);
    void ApplyTeamRule(CHUDButton* button, std::int32_t instanceId);
    void ApplyFindRule(CHUDButton* button, std::int32_t instanceId);
    CHUDButton* NewRowButton(bool styled);
    void ApplyJoinTip(CHUDButton* button, bool enabled);
    CHUDLabel* NewCellLabel(int column, const std::wstring& text, std::uint32_t format, int colourStyle);

    void OnModule(CHUDEventArgs* args);
    void OnSelected(CHUDEventArgs* args);
    void OnNpcLink(GuiStringEvent* args);
    void OnClose(CHUDEventArgs* args);
    void OnOption(CHUDEventArgs* args);
    void OnJoinNpc(CHUDEventArgs* args);
    void OnJoinDirect(CHUDEventArgs* args);
    void OnTeam(CHUDEventArgs* args);
    void OnFind(CHUDEventArgs* args);
    void OnBoxOk(TZorMessageBox* box);
    void OnBoxClosed(TZorMessageBox* box);
    void SendEnroll(std::int32_t activityId);

    struct Controls {
        CHUDRadioButton* m_pRadModule[kModules] = {};
        CHUDListView* m_pLstv = nullptr;
        RichDocument* m_pRblTip = nullptr;
        CHUDLabel* m_pLblName = nullptr;
        RichDocument* m_pRblReward = nullptr;
        CHUDLabel* m_pLblLv = nullptr;
        CHUDLabel* m_pLblTime = nullptr;
        RichDocument* m_pRblNpc = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDButton* m_pBtnStyle = nullptr;
        CHUDCheckBox* m_pChkAct = nullptr;
        CHUDCheckBox* m_pChkTransport = nullptr;
    } m_ui;
    CHUDScrollBar* tipBar_ = nullptr;
    std::vector<ListedActivity> activities_;
    std::vector<std::int32_t> instanceIds_;
    HUDWindowRef<TZorMessageBox> box_;
    std::int32_t pendingActivity_ = 0;
    int module_ = 0;
};

// Null while the dialog does not exist.
extern DlgDaylyAssistant* g_pDlgDaylyAssistant;
