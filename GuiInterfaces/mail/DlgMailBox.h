// The mail box ("DlgMail.xml" on the world screen): the player inbox, the system inbox and the send form
// behind three radio buttons. The server opens it (INLMSG_MAIL_SHOW); hiding it tells the server.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDKeyMsg;
class CHUDRadioButton;
class PnlMailList;
class PnlMailSend;

namespace engine {
class MessageReader;
}

class DlgMailBox : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgLogout = 4;
    static constexpr std::uint32_t kMsgListInit = 614;
    static constexpr std::uint32_t kMsgListAdd = 615;
    static constexpr std::uint32_t kMsgShow = 521; // INLMSG_MAIL_SHOW
    static constexpr std::int32_t kRule = 1023;
    static constexpr std::uint64_t kGuiControlMail = 0x800000;
    static constexpr int kFullCount = 40;

    // Becomes the module-wide instance.
    DlgMailBox();
    ~DlgMailBox() override;
    DlgMailBox(const DlgMailBox&) = delete;
    DlgMailBox& operator=(const DlgMailBox&) = delete;

    int OnCreate() override;
    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Each panel shown exactly while its radio button is checked.
    void SyncPanels();
    // "IDS_DLGMAIL_FULL" while a box holds more than 40 mails, else "IDS_DLGMAIL".
    void UpdateCaption();
    void RefreshMailRow(const std::string& key);
    void OpenNextAfter(const std::string& key);
    void Reply(const std::wstring& receiver, const std::wstring& title);
    // The send form is shown (the bag's right-click route).
    bool IsSendPanelVisible() const;

    PnlMailList* GetPlayerBox() const { return playerBox_; }
    PnlMailList* GetSystemBox() const { return systemBox_; }
    PnlMailSend* GetSendPanel() const { return sendPanel_; }

    struct Controls {
        CHUDRadioButton* m_pRadList = nullptr;
        CHUDRadioButton* m_pRadListSys = nullptr;
        CHUDRadioButton* m_pRadSend = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
    } m_ui;

private:
    void OnRadio(CHUDEventArgs*);
    void OnHelp(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);

    PnlMailList* playerBox_ = nullptr;
    PnlMailList* systemBox_ = nullptr;
    PnlMailSend* sendPanel_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgMailBox* g_pDlgMailBox;
