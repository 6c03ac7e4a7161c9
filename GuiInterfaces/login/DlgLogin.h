// The login dialog ("DlgLogin.xml"): takes the account and password, sends the connect request for the
// server chosen in the server list, shows the connection's progress and every refusal, and brings the
// player back to the login screen when the connection is lost, the account is kicked out or the server
// closes the session. The partner and operator login dialogs derive from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"
#include "hudlib/HUDWindowRef.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDEditBox;
class CHUDPicture;
class TZorMessageBox;
struct ServerListEntry;

namespace engine {
class MessageReader;
}

class DlgLogin : public CHUDDialog {
public:
    // INLMSG ids of the login road the dialog sends or loops back.
    static constexpr std::uint32_t kMsgConnectToServer = 8;
    static constexpr std::uint32_t kMsgDisconnectFromServer = 15;
    static constexpr std::uint32_t kMsgReturnToLogin = 28;
    static constexpr std::uint32_t kMsgPlayerLogout = 4;

    DlgLogin();
    ~DlgLogin() override;
    DlgLogin(const DlgLogin&) = delete;
    DlgLogin& operator=(const DlgLogin&) = delete;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void OnShow() override;
    void OnHide() override;

    virtual int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    // Written into INLMSG_CONNECT_TO_SERVER: 0 plain, 1 partner, 2 operator.
    virtual int GetLoginType() const { return 0; }
    // The OK of a failure box.
    virtual void OnFailureBoxClosed() {}
    // The screen set-up done on every show.
    virtual void PrepareLoginScreen();

    // Accepted account characters: ASCII letters, digits (0-9 and the full-width ones), '_'.
    static bool IsAccountChar(wchar_t c);
    static bool IsValidAccount(const CHUDString& account);
    static bool IsValidPassword(const CHUDString& password);

    void UpdateLoginButton();
    // 1 when the connect request went out.
    int LoginToServer();
    void SendConnectToServer(int loginType, const std::string& address, const std::string& port,
                             const std::string& account, const std::string& password);
    void ShowProgress(const char* textKey);
    void CloseProgress();
    void SendReturnToLogin();
    void LoopBackPlayerLogout();
    void ShowConnectFailure(std::uint32_t kind);
    void ShowAuthResult(std::int32_t code, std::int32_t value);
    void ShowCloseConfirm(std::int32_t code);
    void OnNotifyIllTime(std::int32_t kind, std::int32_t seconds);
    void OnNotifyKickout(engine::MessageReader* reader);
    void ReturnToLogin();

    CHUDEditBox* GetAccountEdit() const { return m_ui.m_pEdtAccount; }
    CHUDEditBox* GetPasswordEdit() const { return m_ui.m_pEdtPassword; }
    CHUDCheckBox* GetSaveAccountCheck() const { return m_ui.m_pChkSaveAccount; }
    CHUDButton* GetLoginButton() const { return m_ui.m_pBtnLogin; }
    TZorMessageBox* GetProgressBox() const;

protected:
    // Subscribes the login road's messages; derived dialogs add their own ids.
    void SubscribeIds(const std::uint32_t* ids, std::size_t count);
    // Activates the dialog on its screen and focuses the field, all of its text selected.
    void FocusField(CHUDEditBox* field);
    void OnFailureBox(TZorMessageBox* box);
    void OnReturnToLoginBox(TZorMessageBox* box);
    static bool TakeSelectedServer(ServerListEntry& out);

    struct UI {
        CHUDEditBox* m_pEdtAccount = nullptr;
        CHUDEditBox* m_pEdtPassword = nullptr;
        CHUDCheckBox* m_pChkSaveAccount = nullptr;
        CHUDPicture* m_pPicture_Logo = nullptr;
        CHUDButton* m_pBtnLogin = nullptr;
        CHUDButton* m_pRegister = nullptr;
        CHUDButton* m_pCharge = nullptr;
        CHUDButton* m_pChangePassword = nullptr;
    } m_ui;

private:
    int BindControls();
    void OnAccountChar(CHUDCharEventArgs* args);
    void OnPasswordChar(CHUDCharEventArgs* args);
    void OnTextChanged(CHUDEventArgs*);
    void OnLoginClick(CHUDEventArgs*);
    void OnRegisterClick(CHUDEventArgs*);
    void OnChargeClick(CHUDEventArgs*);
    void OnChangePasswordClick(CHUDEventArgs*);
    void OnMapMissBox(TZorMessageBox*) {}
    // The field that takes the keys again when the failure box is gone.
    void RefocusAfter(TZorMessageBox* box, CHUDEditBox* field);
    void OnFailureBoxGone(TZorMessageBox*);

    HUDWindowRef<TZorMessageBox> progress_;
    CHUDEditBox* refocus_ = nullptr; // one of the two fields above
    std::vector<std::uint32_t> subscribed_;
};

// The current login dialog (plain, partner or operator); null while none exists.
extern DlgLogin* g_pDlgLogin;

// The script functions "LoginToServer" and "LogoutFromServer": 1 when the request went out.
int LoginToServerImpl();
int LogoutFromServerImpl();
