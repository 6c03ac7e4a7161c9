// The PvP revenge list ("DlgPVPRevenge.xml" on the world screen): the recent kills the server offers for
// revenge, newest first, each with a button to observe the enemy and one to be transported to the place,
// usable for 300 seconds after the kill.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDListView;
class CHUDListViewItem;
class CHUDTimerLabel;
class TZorMessageBox;
struct RevengeRecord;

namespace engine {
class MessageReader;
}

class DlgPVPRevenge : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogin = 3;  // INLMSG_S2C_PLAYER_LOGIN
    static constexpr std::uint32_t kMsgPlayerLogout = 4; // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgNetLagInfo = 344; // INLMSG_NETLAGINFO
    static constexpr std::uint32_t kMsgNotify = 596;     // INLMSG_PVP_REVENGE_TELEPORT_NOTIFY
    static constexpr std::uint32_t kMsgList = 597;       // INLMSG_PVP_REVENGE_TELEPORT_LIST
    static constexpr std::uint32_t kMsgTransmit = 598;   // INLMSG_PVP_REVENGE_REQUEST_TRANSMIT
    static constexpr std::uint32_t kMsgResult = 599;     // INLMSG_PVP_REVENGE_TELEPORT_RES
    static constexpr std::uint32_t kMsgGangRights = 809;
    static constexpr std::int32_t kTransportWindow = 300; // seconds after the kill
    static constexpr std::uint32_t kCoolDownSeconds = 120;
    static constexpr int kColumnObserve = 1;
    static constexpr int kColumnTime = 4;
    static constexpr int kColumnTransport = 6;

    DlgPVPRevenge();
    ~DlgPVPRevenge() override;
    DlgPVPRevenge(const DlgPVPRevenge&) = delete;
    DlgPVPRevenge& operator=(const DlgPVPRevenge&) = delete;

    int OnInitDialog() override;
    void OnShow() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void RebuildList();
    void AddNewest(std::uint32_t replace);
    void UpdateTransportButtons();
    void OnTransportResult(std::int32_t recordId, std::int32_t result);
    // A chat link's entry: the transport of the row carrying the record id; nothing without such a row.
    void TransportByRecord(std::int32_t recordId);

    CHUDListView* GetList() const { return m_ui.m_pLstv; }
    CHUDTimerLabel* GetCountDownLabel() const { return m_ui.m_pLblCD; }
    // The transport button of the row carrying the record id, or null.
    CHUDButton* FindTransportButton(std::int32_t recordId) const;
    std::int32_t GetServerTime() const { return serverTime_; }
    std::int32_t GetPendingRecord() const { return pending_; }

private:
    struct Controls {
        CHUDListView* m_pLstv = nullptr;
        CHUDButton* m_pBtnTransport = nullptr;
        CHUDButton* m_pBtn = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDTimerLabel* m_pLblCD = nullptr;
    };

    void AddRow(const RevengeRecord& record, int rowKey);
    CHUDButton* MakeRowButton(const CHUDButton* model, const char* captionKey);
    void OnTransport(CHUDButton* button);
    void OnTransportClick(CHUDEventArgs* args);
    void OnObserve(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs*);
    void OnConfirmOk(TZorMessageBox*);
    void OnConfirmCancel(TZorMessageBox*);
    void SendTransmit(std::int32_t recordId);

    Controls m_ui;
    std::int32_t serverTime_ = 0;
    std::int32_t pending_ = 0;
    int nextRowKey_ = 0;
};

// Null while the dialog does not exist.
extern DlgPVPRevenge* g_pDlgPVPRevenge;
