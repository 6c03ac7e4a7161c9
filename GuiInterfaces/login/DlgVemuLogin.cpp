/*
 * Logs the player in without a form: the account and token are read once at initialisation, and
 * each showing tries a connect to the server chosen in the server list. Answers arrive in
 * OnMessage, which can replace the stored token, so a later attempt sends the newer one. After a
 * failure or a return-to-login message the dialog hides, logs out and shows the server list again.
 */
#include "GuiInterfaces/login/DlgVemuLogin.h"

#include <cstdlib>

#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/login/LoginTexts.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "engine/ILTClient.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "services/cmdline/CommandLine.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

DlgVemuLogin* g_pDlgVemuLogin = nullptr;

namespace {
constexpr int kLoginScreen = 1;
constexpr int kOperatorMessageCode = 29;
// A new token in a failure answer counts from this length on: "abc" leaves the stored one in
// place, "abcd" replaces it.
constexpr std::size_t kMinTokenLength = 4;
} // namespace

DlgVemuLogin::DlgVemuLogin() {
    g_pDlgVemuLogin = this;
    g_pDlgLogin = this;
}

DlgVemuLogin::~DlgVemuLogin() {
    // Cleared only while it still points here, so a later instance keeps its registration.
    if (g_pDlgVemuLogin == this) g_pDlgVemuLogin = nullptr;
}

int DlgVemuLogin::OnInitDialog() {
    // No controls of the plain form; the launcher's account and token instead.
    SubscribeIds(&kMsgLoginOk, 1);
    ReadLaunchOptions();
    return 1;
}

void DlgVemuLogin::ReadLaunchOptions() {
    const char* account = CommandLine::Instance().GetOptionValue("acc");
    const char* token = CommandLine::Instance().GetOptionValue("token");
    // Both or neither: with just one option given, the pair stays empty and AutoLogin shows the
    // invalid-parameter box.
    if (account && token) {
        account_ = account;
        token_ = token;
    }
}

void DlgVemuLogin::OnShow() {
    PrepareLoginScreen();
    AutoLogin();
}

void DlgVemuLogin::OnHide() {
    CloseProgress();
}

void DlgVemuLogin::OnFailureBoxClosed() {
    Show(0);
    LogoutFromServerImpl();
    if (g_pDlgServerList) g_pDlgServerList->Show(1);
}

// There is no field to type the missing values into, so confirming the box stops the engine.
void DlgVemuLogin::OnInvalidParamsOk(TZorMessageBox*) {
    CHUDManager_Instance().StopEngine();
}

int DlgVemuLogin::AutoLogin() {
    if (account_.empty() || token_.empty()) {
        TZorMessageBox_Ok(this, &DlgVemuLogin::OnInvalidParamsOk, CHUDString(), GetHUDString("IDS_INVALID_LOGIN_PARAM"),
                          nullptr, true);
        return 0;
    }
    ServerListEntry server;
    if (!TakeSelectedServer(server)) return 0;
    SendConnectToServer(GetLoginType(), server.address, server.port, account_, token_);
    ShowProgress("IDS_DLG_LOGIN_LOGINGING");
    return 1;
}

void DlgVemuLogin::ReturnToServerList() {
    // Must come before SetActiveScreen, since GetActiveScreen would afterwards give the login
    // screen instead of the one being left with its popups and modals.
    if (CHUDDesktop* active = CHUDInput_Instance().GetActiveScreen()) {
        active->ClosePopups();
        active->CancelModals();
        active->SetFocusWindow(nullptr);
    }
    CHUDInput_Instance().SetActiveScreen(kLoginScreen);
    Show(0);
    LogoutFromServerImpl();
    if (g_pDlgServerList) g_pDlgServerList->Show(1);
}

// Takes one string off the message and releases its engine handle once the text is copied. Without
// a reader or client the result is empty and nothing is read.
std::string DlgVemuLogin::TakeEngineText(engine::MessageReader* reader) {
    if (!reader || !g_pLTClient) return std::string();
    const engine::HSTRING str = reader->TakeEngineString();
    std::string text = g_pLTClient->EngineStringText(str);
    if (str) g_pLTClient->ReleaseEngineString(str);
    return text;
}

int DlgVemuLogin::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgLoginOk: {
            std::string token = TakeEngineText(reader);
            if (!token.empty()) token_ = std::move(token);
            return 1;
        }
        case kMsgAuthFailed: {
            if (!reader) return 1;
            // The four fields are read in message order, and nothing is acted on until the cut
            // check has passed.
            const auto code = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto value = static_cast<std::int32_t>(reader->TakeBits(32));
            const std::string operatorMessage = TakeEngineText(reader);
            std::string newToken = TakeEngineText(reader);
            if (RefuseCutMessage(*reader, messageId, "DlgVemuLogin")) return 1;
            ShowAuthResult(code, value);
            if (code == kOperatorMessageCode) {
                CHUDString text;
                const std::size_t blank = operatorMessage.find(' ');
                // Text with a blank starts with an error number: "12 abc" has its blank at 2, so
                // "12" selects OperatorError(12). Text without one is shown as it came.
                if (blank != std::string::npos)
                    text = GetHUDString(LoginTexts::OperatorError(std::atoi(operatorMessage.substr(0, blank).c_str())));
                else
                    StringToWide(operatorMessage, text, false); // the system code page
                TZorMessageBox_Ok(this, &DlgVemuLogin::OnFailureBox, CHUDString(), text, nullptr, true);
            }
            if (newToken.size() >= kMinTokenLength) token_ = std::move(newToken);
            return 1;
        }
        case kMsgReturnToLogin:
            ReturnToServerList();
            return 1;
        default:
            return DlgLogin::OnMessage(messageId, reader);
    }
}
