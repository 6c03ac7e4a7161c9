// The gang management window ("DlgGangManage.xml" on the world screen): the gang's members, and the
// buttons to leave the gang, to disband it (the leader) and to expel the selected member (leader and
// deputies). Each action asks for a short confirmation text that travels with the request.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDFrame;
class CHUDListView;
class CHUDPicture;

namespace engine {
class MessageReader;
}

class DlgGangManage : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgClanMembers = 555; // INLMSG_GANG_CLAN_MEMBER_NOTIFY
    static constexpr std::uint32_t kMsgGangRights = 809;
    static constexpr std::int32_t kActionDismiss = 514;
    static constexpr std::int32_t kActionLeave = 517;
    static constexpr std::int32_t kActionKick = 518;
    static constexpr int kConfirmLength = 6;

    DlgGangManage();
    ~DlgGangManage() override;
    DlgGangManage(const DlgGangManage&) = delete;
    DlgGangManage& operator=(const DlgGangManage&) = delete;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnInitDialog() override;
    // Showing refreshes; no show sound, no show event.
    void OnShow() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    // Buttons by the local member's authority, then the member list.
    void Refresh();

    CHUDListView* GetList() const { return m_ui.m_pListView; }
    CHUDButton* GetLeaveButton() const { return m_ui.m_pBtnLeave; }
    CHUDButton* GetDismissButton() const { return m_ui.m_pBtnDismiss; }
    CHUDButton* GetKickButton() const { return m_ui.m_pBtnKick; }

private:
    struct Controls {
        CHUDFrame* m_pFrm = nullptr;
        CHUDFrame* m_pFrm1 = nullptr;
        CHUDPicture* m_pPicBlazon = nullptr;
        CHUDButton* m_pBtnLeave = nullptr;
        CHUDButton* m_pBtnDismiss = nullptr;
        CHUDButton* m_pBtnKick = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDListView* m_pListView = nullptr;
    };

    void UpdateButtons();
    void RebuildList();
    // The confirmation input box; true with a non-empty text on OK, which goes to `text` as UTF-8.
    bool AskConfirmation(const std::wstring& prompt, std::string& text);
    void OnLeave(CHUDEventArgs*);
    void OnDismiss(CHUDEventArgs*);
    void OnKick(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);
    void OnRowSelected(CHUDEventArgs*);

    Controls m_ui;
    int nextRowKey_ = 0;
};

// Null while the dialog does not exist.
extern DlgGangManage* g_pDlgGangManage;
