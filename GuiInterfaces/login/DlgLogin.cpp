/*
 * Runs the account and password login and reacts to the connection and session messages that
 * follow it. The constructor subscribes OnMessage to its ids; typing keeps the login button in
 * step with the field lengths, and a login click sends the connect request for the selected
 * server, with the dialog disabled while the answer is pending. A failed attempt enables it again,
 * shows a box and puts the focus back in a field, while a lost or ended session asks for a return
 * to the login screen. Derived logins reuse the request, the message handling and the subscription
 * list.
 */
#include "GuiInterfaces/login/DlgLogin.h"

#include <cwctype>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/login/DlgCharSel.h"
#include "GuiInterfaces/login/DlgCharSelExit.h"
#include "GuiInterfaces/screens/DlgMessage_IDLink.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "GuiInterfaces/common/EngineStringSet.h"
#include "GuiInterfaces/login/LoginTexts.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/GameData.h"
#include "datalayer/CGameStatusManage.h"
#include "engine/LTMessage.h"
#include "game/common/VendorConfig.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDScriptServices.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HideAllLoginDialogs.h"
#include "platform/Format.h"
#include "services/system/ShellHelpers.h"
#include "services/text/TextConversion.h"
#include "shell/CursorMgr.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgLogin* g_pDlgLogin = nullptr;

namespace {

constexpr int kLoginScreen = 1;
constexpr std::uint32_t kMsgConnectFailed = 9;     // INLMSG_CONNECT_TO_SERVER_FAILED
constexpr std::uint32_t kMsgProtocolFailed = 12;   // INLMSG_PROTOCOL_VERSION_FAILED
constexpr std::uint32_t kMsgDisconnectedGame = 13; // INLMSG_DISCONNECTED_GAME
constexpr std::uint32_t kMsgDisconnectedChat = 14; // INLMSG_DISCONNECTED_CHAT
constexpr std::uint32_t kMsgConnectState = 17;     // INLMSG_CONNECT_STATE
constexpr std::uint32_t kMsgNotifyIllTime = 22;    // INLMSG_NOTIFY_ILLTIME
constexpr std::uint32_t kMsgNotifyKickout = 23;    // INLMSG_NOTIFY_KICKOUT
constexpr std::uint32_t kMsgCloseConfirm = 32;     // INLMSG_AUTH_SESSION_CLOSECONFIRM
constexpr std::uint32_t kMsgMapMiss = 739;         // INLMSG_MAP_MISS
// The ids the constructor subscribes; each has a case in OnMessage, which answers 0 for an id it
// does not know.
constexpr std::uint32_t kDlgLoginMessages[] = {kMsgDisconnectedGame, kMsgDisconnectedChat, kMsgProtocolFailed,
                                       kMsgAuthFailed,       kMsgConnectFailed,    kMsgCloseConfirm,
                                       DlgLogin::kMsgReturnToLogin, kMsgNotifyIllTime, kMsgNotifyKickout,
                                       kMsgMapMiss,          kMsgConnectState};
constexpr int kMinAccount = 4;
constexpr int kMaxAccount = 20;
constexpr int kMinPassword = 6;
constexpr int kMaxPassword = 20;
// Three hours in seconds: the least that OnNotifyIllTime reports for kind 2.
constexpr std::int32_t kIllTimeFloor = 10800;
constexpr std::size_t kKickoutReasonBytes = 1024;

const char* ConnectFailureKey(std::uint32_t kind) {
    switch (kind) {
        case kMsgConnectFailed: return "IDS_DLG_LOGIN_CONNECT_TO_SERVER_FAILED";
        case kMsgProtocolFailed: return "IDS_DLG_LOGIN_VERSION_FAILED";
        case kMsgDisconnectedChat: return "IDS_DLG_LOGIN_LOST_CONNECTION_CHAT";
        // Null means no box. kMsgNotifyIllTime ends here, since its notice is shown by
        // g_pDlgMessageIDLink.
        default: return nullptr;
    }
}

void OpenUrlOfKey(const char* key) {
    std::string url;
    WideToString(GetHUDString(key), url, true);
    ShellOpen(url.c_str()); // only http:// and https:// addresses open
}

void EnableExitMenu() {
    if (g_pDlgCharSelExit) g_pDlgCharSelExit->Enable(1);
}

} // namespace

DlgLogin::DlgLogin() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgLogin = this;
    SubscribeIds(kDlgLoginMessages, sizeof(kDlgLoginMessages) / sizeof(kDlgLoginMessages[0]));
    SetVisibleFlag(0);
}

DlgLogin::~DlgLogin() {
    // The handlers were made with this object, so they must be gone before it is; the list also
    // holds the ids that a derived class added.
    for (std::uint32_t id : subscribed_) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgLogin == this) g_pDlgLogin = nullptr;
}

void DlgLogin::SubscribeIds(const std::uint32_t* ids, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // OnMessage is virtual, so the handler reaches a derived class's override. Each id is
        // noted for the destructor.
        DataLayer_Instance().Subscribe(ids[i], NewDataLayerMessageHandler(this, &DlgLogin::OnMessage));
        subscribed_.push_back(ids[i]);
    }
}

int DlgLogin::OnInitDialog() {
    return BindControls();
}

int DlgLogin::BindControls() {
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEdtAccount, "DlgLogin_Account", __FILE__);
    // The Char handler can refuse a single keystroke; TextChanged then judges the login button
    // anew from both fields.
    m_ui.m_pEdtAccount->BindNativeEvent(this, HUDEvent::Char, &DlgLogin::OnAccountChar);
    m_ui.m_pEdtAccount->BindNativeEvent(this, HUDEvent::TextChanged, &DlgLogin::OnTextChanged);
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEdtPassword, "DlgLogin_Password", __FILE__);
    m_ui.m_pEdtPassword->BindNativeEvent(this, HUDEvent::Char, &DlgLogin::OnPasswordChar);
    m_ui.m_pEdtPassword->BindNativeEvent(this, HUDEvent::TextChanged, &DlgLogin::OnTextChanged);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnLogin, "DlgLogin_Login", __FILE__);
    m_ui.m_pBtnLogin->BindNativeEvent(this, HUDEvent::Click, &DlgLogin::OnLoginClick);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_ui.m_pChkSaveAccount, "DlgLogin_SaveAccount", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicture_Logo, "DlgLogin_Picture_Logo", __FILE__);
    m_ui.m_pPicture_Logo->SetSprite("fx\\FXSPRITE\\login_text.spr");
    m_ui.m_pPicture_Logo->ShowSprite(1);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pRegister, "DlgLogin_Registe", __FILE__);
    m_ui.m_pRegister->BindNativeEvent(this, HUDEvent::Click, &DlgLogin::OnRegisterClick);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pCharge, "DlgLogin_Charge", __FILE__);
    m_ui.m_pCharge->BindNativeEvent(this, HUDEvent::Click, &DlgLogin::OnChargeClick);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pChangePassword, "DlgLogin_ChangePassword", __FILE__);
    m_ui.m_pChangePassword->BindNativeEvent(this, HUDEvent::Click, &DlgLogin::OnChangePasswordClick);
    return 1;
}

bool DlgLogin::IsAccountChar(wchar_t c) {
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_') return true;
    // Digits whatever the locale: the ASCII ones and the full-width ones.
    return (c >= L'0' && c <= L'9') || (c >= 0xFF10 && c <= 0xFF19);
}

bool DlgLogin::IsValidAccount(const CHUDString& account) {
    const auto n = static_cast<int>(account.size());
    // Both ends count: 4 and 20 characters pass, 3 and 21 do not.
    return n >= kMinAccount && n <= kMaxAccount;
}

bool DlgLogin::IsValidPassword(const CHUDString& password) {
    const auto n = static_cast<int>(password.size());
    return n >= kMinPassword && n <= kMaxPassword;
}

void DlgLogin::OnAccountChar(CHUDCharEventArgs* args) {
    if (args && !IsAccountChar(static_cast<wchar_t>(args->character))) args->accept = 0;
}

void DlgLogin::OnPasswordChar(CHUDCharEventArgs* args) {
    if (args && args->character == L' ') args->accept = 0;
}

void DlgLogin::OnTextChanged(CHUDEventArgs*) {
    UpdateLoginButton();
}

void DlgLogin::UpdateLoginButton() {
    if (!m_ui.m_pBtnLogin || !m_ui.m_pEdtAccount || !m_ui.m_pEdtPassword) return;
    // Both fields must fit at once: with account "abcd" the button stays off at five password
    // characters and turns on at the sixth.
    const bool valid = IsValidAccount(m_ui.m_pEdtAccount->GetText()) && IsValidPassword(m_ui.m_pEdtPassword->GetText());
    m_ui.m_pBtnLogin->Enable(valid ? 1 : 0);
}

void DlgLogin::OnLoginClick(CHUDEventArgs*) {
    // Disabled before the request goes out, so a second click cannot send another; after a success
    // it stays so until a failure message or PrepareLoginScreen enables it.
    Enable(0);
    // A request that did not go out leaves the dialog usable.
    if (!LoginToServer()) Enable(1);
}

void DlgLogin::OnRegisterClick(CHUDEventArgs*) {
    OpenUrlOfKey("IDS_URL_REGISTER");
}

void DlgLogin::OnChargeClick(CHUDEventArgs*) {
    OpenChargePage();
}

void DlgLogin::OnChangePasswordClick(CHUDEventArgs*) {
    OpenUrlOfKey("IDS_URL_CHANGEPASSWORD");
}

bool DlgLogin::TakeSelectedServer(ServerListEntry& out) {
    return g_pDlgServerList && g_pDlgServerList->GetSelectedServer(out);
}

// Returns 1 when the checks have passed and SendConnectToServer was called; each earlier way out
// returns 0 and leaves the fields as they are.
int DlgLogin::LoginToServer() {
    ServerListEntry server;
    if (!TakeSelectedServer(server)) return 0;
    if (!m_ui.m_pEdtAccount || !m_ui.m_pEdtPassword) return 0;
    const CHUDString& account = m_ui.m_pEdtAccount->GetText();
    const CHUDString& password = m_ui.m_pEdtPassword->GetText();
    // Checked again because LoginToServerImpl gets here without the login button.
    if (!IsValidAccount(account) || !IsValidPassword(password)) return 0;
    std::string account8;
    std::string password8;
    WideToString(account, account8, false); // the system code page
    WideToString(password, password8, false);
    SendConnectToServer(GetLoginType(), server.address, server.port, account8, password8);
    // The text has been converted and used by now. Emptying the field means a retry needs the
    // password typed again, and the button is off to match the empty field.
    m_ui.m_pEdtPassword->SetText(CHUDString());
    if (m_ui.m_pBtnLogin) m_ui.m_pBtnLogin->Enable(0);
    ShowProgress("IDS_DLG_LOGIN_LOGINGING");
    return 1;
}

void DlgLogin::SendConnectToServer(int loginType, const std::string& address, const std::string& port,
                                   const std::string& account, const std::string& password) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgConnectToServer);
    if (!message) return;
    EngineStringSet strings;
    // The receiver has to take the fields in this order: a 32-bit type, then address, port,
    // account and password as strings; the port too travels as text.
    message->PutBits(static_cast<std::uint32_t>(loginType), 32);
    strings.Put(message.Get(), address);
    strings.Put(message.Get(), port);
    strings.Put(message.Get(), account);
    strings.Put(message.Get(), password);
    SendToServer(message, 0);
}

TZorMessageBox* DlgLogin::GetProgressBox() const {
    // The box lives on its screen; one that screen has let go of is forgotten.
    return progress_ && CHUDInput_Instance().IsScreenDialog(progress_) ? progress_ : nullptr;
}

void DlgLogin::ShowProgress(const char* textKey) {
    // Reuses a box that is still up, so going from one connect stage to the next changes its text
    // instead of stacking a second box.
    if (TZorMessageBox* box = GetProgressBox()) {
        box->SetText(GetHUDString(textKey));
        box->ShowExclusive();
        return;
    }
    progress_ = TZorMessageBox_Show(this, CHUDString(), GetHUDString(textKey), GetDesktop());
}

void DlgLogin::CloseProgress() {
    if (TZorMessageBox* box = GetProgressBox()) box->Close();
}

void DlgLogin::SendReturnToLogin() {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgReturnToLogin);
    if (message) SendToServer(message, 0);
}

void DlgLogin::LoopBackPlayerLogout() {
    MessageWriterHolder message = NewGameMessage(kToClient, kMsgPlayerLogout);
    if (message) LoopBackToClient(message, 0);
}

void DlgLogin::FocusField(CHUDEditBox* field) {
    CHUDDesktop* screen = GetDesktop();
    if (!screen || !field) return;
    // The dialog is activated first, then the field gets the keys; with its text selected, the
    // next typing replaces it.
    screen->ActivateDialog(this);
    SetFocusWindow(field);
    field->SelectAll();
}

void DlgLogin::OnFailureBox(TZorMessageBox*) {
    // Goes through the virtual hook, so a derived login can leave the dialog when the box is
    // closed, as DlgHarrierLogin does.
    OnFailureBoxClosed();
}

void DlgLogin::RefocusAfter(TZorMessageBox* box, CHUDEditBox* field) {
    refocus_ = field;
    // A box that goes hands the keys on (to the window it was opened from, else the lowest one that takes
    // them): the field gets them back once the box is gone.
    if (box && field) box->SetCloseCallback(this, &DlgLogin::OnFailureBoxGone);
}

void DlgLogin::OnFailureBoxGone(TZorMessageBox*) {
    // Taken and cleared first, so the request serves once. A dialog hidden or disabled in the
    // meantime must not pull the focus to itself.
    CHUDEditBox* field = refocus_;
    refocus_ = nullptr;
    if (field && IsVisible() && IsEnable()) FocusField(field);
}

void DlgLogin::OnReturnToLoginBox(TZorMessageBox*) {
    SendReturnToLogin();
}

// Returns 1 for a handled id and 0 for an unknown one. Cases with a payload take all their fields
// first, then let RefuseCutMessage judge the reader, and act only after that, so a cut message
// changes nothing.
int DlgLogin::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgConnectFailed:
        case kMsgProtocolFailed:
            // OnLoginClick left the dialog disabled, so a failed attempt has to enable it before
            // the player can retry.
            EnableExitMenu();
            Enable(1);
            ShowConnectFailure(messageId);
            return 1;
        case kMsgDisconnectedGame: {
            // The detail is there only when its flag says so; the flag itself always is.
            const bool hasDetail = reader && reader->TakeBits(1) != 0;
            const std::int32_t detail = hasDetail ? static_cast<std::int32_t>(reader->TakeBits(32)) : 0;
            if (reader && RefuseCutMessage(*reader, messageId, "DlgLogin")) return 1;
            // The loss can come in the middle of play: a running drag, a locked cursor and open
            // leave dialogs would otherwise stay behind on the way back to login.
            CHUDInput_Instance().CancelDrag();
            CursorMgr_Instance().Unlock();
            CursorMgr_Instance().SetDefaultCursor();
            if (g_pDlgSystem) g_pDlgSystem->CloseLeaveDialogs();
            CloseProgress();
            const CHUDString text = hasDetail
                                        ? platform::FormatWide(GetHUDString("IDS_DLG_LOGIN_LOST_CONNECTION_FMT"), detail)
                                        : GetHUDString("IDS_DLG_LOGIN_LOST_CONNECTION");
            HUDMessageBox(text, CHUDString(), CHUDMessageBox::kOK);
            SendReturnToLogin();
            return 1;
        }
        case kMsgDisconnectedChat:
            // Unlike the loss of the game connection, this one is only reported: no return to
            // login is sent.
            ShowConnectFailure(messageId);
            return 1;
        case kMsgConnectState: {
            if (!reader) return 1;
            const std::uint32_t stage = reader->TakeBits(32);
            const std::uint32_t error = reader->TakeBits(32);
            // A nonzero error changes no text here; stages other than 0 and 1 leave the box as it
            // is.
            if (RefuseCutMessage(*reader, messageId, "DlgLogin") || error != 0) return 1;
            if (stage == 0) ShowProgress("IDS_LOGIN_CONNECT_LOG");
            else if (stage == 1) ShowProgress("IDS_LOGIN_CONNECT_GATE");
            return 1;
        }
        case kMsgAuthFailed: {
            if (!reader) return 1;
            const auto code = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto value = static_cast<std::int32_t>(reader->TakeBits(32));
            // The login progress box stays until a whole answer comes.
            if (RefuseCutMessage(*reader, messageId, "DlgLogin")) return 1;
            EnableExitMenu();
            Enable(1);
            ShowAuthResult(code, value);
            return 1;
        }
        case kMsgNotifyIllTime: {
            if (!reader) return 1;
            const auto kind = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto seconds = static_cast<std::int32_t>(reader->TakeBits(32));
            // An empty notice would read as "no time played yet" and open the notice.
            if (RefuseCutMessage(*reader, messageId, "DlgLogin")) return 1;
            OnNotifyIllTime(kind, seconds);
            return 1;
        }
        case kMsgNotifyKickout:
            OnNotifyKickout(reader);
            return 1;
        case kMsgReturnToLogin:
            ReturnToLogin();
            return 1;
        case kMsgCloseConfirm: {
            if (!reader) return 1;
            const auto code = static_cast<std::int32_t>(reader->TakeBits(32));
            if (RefuseCutMessage(*reader, messageId, "DlgLogin")) return 1;
            ShowCloseConfirm(code);
            return 1;
        }
        case kMsgMapMiss:
            TZorMessageBox_Ok(this, &DlgLogin::OnMapMissBox, CHUDString(), GetHUDString("IDS_MAP_MISS_PROMPT"),
                              nullptr, true);
            return 1;
        default:
            return 0;
    }
}

void DlgLogin::ShowConnectFailure(std::uint32_t kind) {
    CloseProgress();
    TZorMessageBox* box = nullptr;
    if (const char* key = ConnectFailureKey(kind))
        box = TZorMessageBox_Ok(this, &DlgLogin::OnFailureBox, CHUDString(), GetHUDString(key), nullptr, true);
    // Sets the focus now, and RefocusAfter sets it again once the box has closed. With no box, as
    // for kMsgNotifyIllTime, this call is enough.
    FocusField(m_ui.m_pEdtAccount);
    RefocusAfter(box, m_ui.m_pEdtAccount);
}

void DlgLogin::ShowAuthResult(std::int32_t code, std::int32_t value) {
    CloseProgress();
    TZorMessageBox* box = nullptr;
    if (const char* key = LoginTexts::AuthResult(code)) {
        // Only the text for code 31 is used as a format: with value 5, the 5 is put into it. Other
        // texts are shown as they stand.
        const CHUDString text = code == 31 ? platform::FormatWide(GetHUDString(key), value) : GetHUDString(key);
        box = TZorMessageBox_Ok(this, &DlgLogin::OnFailureBox, CHUDString(), text, nullptr, true);
    }
    // Codes 3 and 4 lead to the password field, the rest to the account, also when the code has no
    // text and no box opened.
    CHUDEditBox* field = code == 3 || code == 4 ? m_ui.m_pEdtPassword : m_ui.m_pEdtAccount;
    FocusField(field);
    RefocusAfter(box, field);
}

void DlgLogin::ShowCloseConfirm(std::int32_t code) {
    const char* key = LoginTexts::CloseConfirm(code);
    // A code without a text is dropped in silence and sends no return to login.
    if (!key) return;
    if (code == 10 && g_pDlgSystem) g_pDlgSystem->CloseLeaveDialogs();
    TZorMessageBox_Ok(this, &DlgLogin::OnReturnToLoginBox, CHUDString(), GetHUDString(key), nullptr, true);
}

void DlgLogin::OnNotifyIllTime(std::int32_t kind, std::int32_t seconds) {
    // Kind 2 with 600 seconds becomes 10800, with 12000 it stays; other kinds pass unchanged.
    if (kind == 2 && seconds < kIllTimeFloor) seconds = kIllTimeFloor;
    // When ShowNotice returns false, the session goes on: nothing below runs.
    if (!g_pDlgMessageIDLink || !g_pDlgMessageIDLink->ShowNotice(seconds)) return;
    // There is no text for this id, so the call opens no second box, but closes the progress box
    // and sets the focus.
    ShowConnectFailure(kMsgNotifyIllTime);
    SendReturnToLogin();
    LoopBackPlayerLogout();
}

void DlgLogin::OnNotifyKickout(engine::MessageReader* reader) {
    if (!reader) return;
    // These two fields are not used, but have to be taken to reach the text behind them.
    reader->TakeBits64(64);
    reader->TakeBits(32);
    char text[kKickoutReasonBytes] = {};
    reader->TakeText(text, sizeof(text));
    // Guarantees an end even if the text filled the buffer, which leaves room for 1023 bytes.
    text[sizeof(text) - 1] = 0;
    // A notice cut short does not end the session.
    if (RefuseCutMessage(*reader, kMsgNotifyKickout, "DlgLogin")) return;
    const std::string reason = text;
    if (!reason.empty()) {
        std::wstring wide;
        StringToWide(reason, wide, true);
        // An empty callback: the return to login is sent below at once and does not wait for the
        // box.
        TZorMessageBox_Ok(this, MessageBoxCallback(), CHUDString(), wide, nullptr, true);
    }
    FocusField(m_ui.m_pEdtAccount);
    SendReturnToLogin();
    LoopBackPlayerLogout();
}

void DlgLogin::ReturnToLogin() {
    // Popups, modals and focus are cleared on the screen that is still active, so this has to come
    // before the switch to the login screen.
    if (CHUDDesktop* active = CHUDInput_Instance().GetActiveScreen()) {
        active->ClosePopups();
        active->CancelModals();
        active->SetFocusWindow(nullptr);
    }
    CHUDInput_Instance().SetActiveScreen(kLoginScreen);
    // Null spares no dialog, this one included, so Show(1) has to come last.
    HideAllLoginDialogs(nullptr);
    // The session is over, and any pick it had out with it.
    if (g_pDlgCharSel) g_pDlgCharSel->EndPick();
    Show(1);
}

void DlgLogin::OnKeyDown(CHUDKeyMsg& msg) {
    CHUDEditBox* account = m_ui.m_pEdtAccount;
    CHUDEditBox* password = m_ui.m_pEdtPassword;
    if ((msg.virtualKey == 9 || msg.virtualKey == 13) && account && password) {
        // Tab swaps the two fields, and from any other child it goes to the account. Enter leads
        // to what is still missing: the account, then the password, then the login click. With
        // account "abc" and a password the button is off, so nothing is sent, yet the key counts
        // as handled.
        if (msg.virtualKey == 9) {
            CHUDEditBox* next = GetFocusChild() == account ? password : account;
            SetFocusWindow(next);
            next->SelectAll();
        } else if (account->GetText().empty()) {
            SetFocusWindow(account);
        } else if (!password->GetText().empty()) {
            if (m_ui.m_pBtnLogin && m_ui.m_pBtnLogin->IsEnable()) m_ui.m_pBtnLogin->Click();
        } else {
            SetFocusWindow(password);
        }
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgLogin::PrepareLoginScreen() {
    const HUDScriptServices& services = GetHUDScriptServices();
    if (services.adjustCameraDist) services.adjustCameraDist();
    if (services.showPlayer) services.showPlayer(0);
    // Hides the exit menu too, so ShowWithButtons has to follow.
    HideAllLoginDialogs(this);
    if (g_pDlgCharSelExit) g_pDlgCharSelExit->ShowWithButtons();
    Enable(1);
}

void DlgLogin::OnShow() {
    CHUDDialog::OnShow();
    PrepareLoginScreen();
    if (!m_ui.m_pEdtAccount || !m_ui.m_pEdtPassword) return;
    std::string last;
    // Without a profile system these defaults give an empty account and an unchecked box.
    int save = 0;
    if (g_ProfileSystem) {
        g_ProfileSystem->GetStrSetting("LastAccount", last);
        g_ProfileSystem->GetSetting("SaveAccount", save);
    }
    std::wstring account;
    StringToWide(last, account, true);
    m_ui.m_pEdtAccount->SetText(account);
    m_ui.m_pEdtPassword->SetText(CHUDString());
    FocusField(account.empty() ? m_ui.m_pEdtAccount : m_ui.m_pEdtPassword);
    if (m_ui.m_pChkSaveAccount) m_ui.m_pChkSaveAccount->SetCheck(save != 0 ? 1 : 0);
    // The password was just emptied, so no login is possible until the player types one.
    if (m_ui.m_pBtnLogin) m_ui.m_pBtnLogin->Enable(0);
}

void DlgLogin::OnHide() {
    CHUDDialog::OnHide();
    // A dialog whose controls were not loaded must not overwrite the saved account.
    if (IsLoaded() && g_ProfileSystem && m_ui.m_pEdtAccount && m_ui.m_pChkSaveAccount) {
        if (m_ui.m_pChkSaveAccount->GetCheck()) {
            std::string account;
            WideToString(m_ui.m_pEdtAccount->GetText(), account, true);
            g_ProfileSystem->SetStrSetting("LastAccount", account);
            g_ProfileSystem->SetSetting("SaveAccount", 1);
        } else {
            // Unchecked, the stored account is erased rather than left from an earlier run.
            g_ProfileSystem->SetStrSetting("LastAccount", std::string());
            g_ProfileSystem->SetSetting("SaveAccount", 0);
        }
        g_ProfileSystem->Save();
    }
    CloseProgress();
}

int LoginToServerImpl() {
    // The call is made on the current dialog, so a derived class's GetLoginType applies.
    return g_pDlgLogin ? g_pDlgLogin->LoginToServer() : 0;
}

int LogoutFromServerImpl() {
    // The dialog serves only as a condition here; the result 1 does not tell whether the message
    // went out.
    if (!g_pDlgLogin) return 0;
    MessageWriterHolder message = NewGameMessage(kToServer, DlgLogin::kMsgDisconnectFromServer);
    if (message) SendToServer(message, 0);
    if (g_pGameStatusSpec) g_pGameStatusSpec->SetGameStatus(3);
    if (g_pDlgCharSel) g_pDlgCharSel->EndPick();
    return 1;
}
