// The gang's activities ("DlgGang_Activity.xml" on the world screen): one timetable row per scheduled
// activity with its time span and icon, and the server's date and time. Its dispatch button, enabled for
// the gang leader only, asks for the choices of the dispatch dialog.
#pragma once

#include <cstdint>
#include <vector>

#include "GuiInterfaces/common/ListRowPool.h"
#include "datalayer/ActivityRecord.h"
#include "hudlib/HUDDialog.h"

namespace engine {
class MessageReader;
}
class CHUDButton;
class CHUDLabel;
class CHUDListView;
class PanelGuideActivityItem;
class RichDocument;

class DlgGangActivity : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgActivityList = 560; // INLMSG_GUILD_ACT_LIST
    static constexpr std::uint32_t kMsgLogin = 3;          // INLMSG_S2C_PLAYER_LOGIN
    static constexpr std::uint32_t kMsgLogout = 4;         // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgNetLag = 344;       // INLMSG_NETLAGINFO
    static constexpr std::uint32_t kMsgEnrollResponse = 523; // INLMSG_ACTIVITY_ENROLL_REPONSE
    static constexpr std::uint32_t kMsgNotifyList = 562;   // INLMSG_NOTIFY_GUILD_ACT_LIST
    static constexpr std::uint32_t kMsgRights = 809;
    static constexpr std::int32_t kLeaderRight = 1;
    static constexpr std::int32_t kGangOwnerTag = 1;

    // Becomes the module-wide instance.
    DlgGangActivity();
    ~DlgGangActivity() override;
    DlgGangActivity(const DlgGangActivity&) = delete;
    DlgGangActivity& operator=(const DlgGangActivity&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // 560 with the local player's character id (nothing without a player record).
    void RequestList();
    void RebuildRows();
    void ClearRows();

    CHUDButton* GetDispatchButton() const { return m_ui.m_pBtnDispatch; }
    CHUDLabel* GetDateLabel() const { return m_ui.m_pLblDate; }
    CHUDListView* GetList() const { return m_ui.m_pLstvList; }
    PanelGuideActivityItem* GetRow(int row) const;
    const std::vector<ActivityRecord>& GetActivities() const { return activities_; }
    // The row panels made so far (they are kept for the next rows).
    std::size_t GetPanelCount() const { return rows_.GetCreatedCount(); }

private:
    PanelGuideActivityItem* TakePanel(int row);
    void UpdateDispatchButton();

    void OnDispatch(CHUDEventArgs* args);
    void OnHelp(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs* args);

    struct Controls {
        CHUDButton* m_pBtnDispatch = nullptr;
        CHUDLabel* m_pLblDate = nullptr;
        RichDocument* m_pRblDesc = nullptr;
        CHUDListView* m_pLstvList = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
    } m_ui;
    ListRowPool<PanelGuideActivityItem> rows_;
    std::vector<ActivityRecord> activities_;
    bool subscribed_ = false;
};

// Null until the dialog is created.
extern DlgGangActivity* g_pDlgGangActivity;
