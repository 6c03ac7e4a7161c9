// The gang leader's dispatch ("DlgGang_Dispatch.xml" on the world screen): choose one of the gang
// activities on offer and one of the time slots still ahead, see its cost, level range and count, and
// order it. It shows itself when the server's choices arrive and returns to the activity list after the
// order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"

namespace engine {
class MessageReader;
}
class CHUDButton;
class CHUDComboBox;
class CHUDLabel;

class DlgGangDispatch : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgLogout = 4;         // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgNetLag = 344;       // INLMSG_NETLAGINFO
    static constexpr std::uint32_t kMsgTimes = 563;        // INLMSG_NOTIFY_GUILD_ACT_TIMES
    static constexpr std::uint32_t kMsgTemplates = 564;    // INLMSG_NOTIFY_GUILD_ACT_TEMPLATE
    static constexpr std::uint32_t kMsgOrder = 561;        // INLMSG_MAKE_GUILD_ACT
    static constexpr std::uint32_t kMsgReleaseList = 565;  // INLMSG_GACTIVITY_REQUEST_RELEASELIST
    static constexpr std::int32_t kErrorPastSlot = 16430;
    static constexpr std::size_t kNameBytes = 63;

    struct Entry {
        std::int32_t activityId = 0;
        std::string name; // UTF-8, at most 63 bytes
    };

    // Becomes the module-wide instance.
    DlgGangDispatch();
    ~DlgGangDispatch() override;
    DlgGangDispatch(const DlgGangDispatch&) = delete;
    DlgGangDispatch& operator=(const DlgGangDispatch&) = delete;

    int OnInitDialog() override;
    void OnHide() override;
    void Update() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // 565 with the local character id, which the order then carries; nothing without a player record.
    void RequestReleaseList();
    // The server-time estimate at HUD time `now` (the draw operation runs it while the dialog shows).
    void AdvanceEstimate(float now);
    void FillTimes();
    void FillActivities();
    void ShowDetails(std::int32_t number);
    void CheckTime(std::int32_t number);
    void Order();

    std::uint32_t GetServerTimeEstimate() const { return estimate_; }
    const std::vector<Entry>& GetEntries() const { return entries_; }
    CHUDComboBox* GetTimeBox() const { return m_ui.m_pCbxTime; }
    CHUDComboBox* GetActivityBox() const { return m_ui.m_pCbxName; }
    CHUDLabel* GetCostLabel() const { return m_ui.m_pLblExpend; }
    CHUDLabel* GetLevelLabel() const { return m_ui.m_pLblLevel; }
    CHUDLabel* GetCountLabel() const { return m_ui.m_pLblCount; }
    CHUDButton* GetConfirmButton() const { return m_ui.m_pBtnCheck; }

private:
    static std::int32_t SelectedNumber(const CHUDComboBox* box);
    void ClearDetails();

    void OnTimeSelected(CHUDEventArgs* args);
    void OnActivitySelected(CHUDEventArgs* args);
    void OnConfirm(CHUDEventArgs* args);
    void OnHelp(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs* args);

    struct Controls {
        CHUDComboBox* m_pCbxTime = nullptr;
        CHUDComboBox* m_pCbxName = nullptr;
        CHUDLabel* m_pLblExpend = nullptr;
        CHUDLabel* m_pLblLevel = nullptr;
        CHUDLabel* m_pLblCount = nullptr;
        CHUDLabel* m_pLbl3 = nullptr;
        CHUDButton* m_pBtnCheck = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
    } m_ui;
    std::vector<Entry> entries_;
    std::int32_t characterId_ = 0;
    std::uint32_t serverTime_ = 0; // the last one received
    std::uint32_t estimate_ = 0;
    std::uint32_t elapsed_ = 0;
    float baseTime_ = 0.0f;
};

// Null until the dialog is created.
extern DlgGangDispatch* g_pDlgGangDispatch;
