// The operator login ("DlgVemuLogin.xml"): logs in at once with the account and token the launcher passed
// on the command line; every answer may renew the token for the next attempt.
#pragma once

#include <string>

#include "GuiInterfaces/login/DlgLogin.h"

class DlgVemuLogin : public DlgLogin {
public:
    static constexpr std::uint32_t kMsgLoginOk = 19; // INLMSG_AUTH_LOGIN_OK

    DlgVemuLogin();
    ~DlgVemuLogin() override;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader) override;
    int GetLoginType() const override { return 2; }
    void OnFailureBoxClosed() override;

    // 1 when the connect request went out.
    int AutoLogin();
    // The launcher's "acc" and "token" options: both present, they become the account and the token.
    void ReadLaunchOptions();
    void ReturnToServerList();

    const std::string& GetAccount() const { return account_; }
    const std::string& GetToken() const { return token_; }

private:
    void OnInvalidParamsOk(TZorMessageBox*);
    static std::string TakeEngineText(engine::MessageReader* reader);

    std::string account_;
    std::string token_;
};

// Null while the dialog does not exist.
extern DlgVemuLogin* g_pDlgVemuLogin;
