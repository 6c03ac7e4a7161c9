/*
 * Runs the code check in the login flow, driven by server messages. A require message empties the
 * field, shows the dialog and starts a picture fetch on a web query; Update polls that query and
 * puts the finished picture up. Submitting sends the typed code and closes the dialog, and the
 * result message then either repeats the character pick or sets an error caption. Messages and
 * pictures are taken only while the dialog's own screen is active.
 */
#include "GuiInterfaces/login/DlgVerifyCode.h"

#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/login/CaptchaPicture.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/login/DlgCharSel.h"
#include "GuiInterfaces/login/DlgLogin.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDImage.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "platform/CrtRandom.h"
#include "platform/Format.h"
#include "services/text/TextConversion.h"
#include "services/web/WebRootUrl.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

namespace {
// The constructor and destructor both walk this list, so an id added here is subscribed and
// unsubscribed alike.
constexpr std::uint32_t kDlgVerifyCodeMessages[] = {DlgVerifyCode::kMsgRequire, DlgVerifyCode::kMsgResult, kMsgPlayerLogout};
// Messages of another kind are left alone by this dialog.
constexpr std::uint32_t kKindCode = 0;
} // namespace

void PlaceAtRandom(CHUDDialog* dialog) {
    // The C runtime's generator: the same places on every run of the same session.
    const HUD_SIZE surface = CHUDManager_Instance().QuerySurfaceSize();
    const HUD_SIZE size = dialog->GetSize();
    // The free space on each axis bounds the position: a 300 wide dialog on a 1024 wide surface
    // gives 724, so x runs from 0 to 723 and the right edge stays inside. The test for a positive
    // range also keeps the modulo from dividing by zero.
    const int rangeX = surface.width - size.width;
    const int rangeY = surface.height - size.height;
    const int x = rangeX > 0 ? platform::CrtRand() % rangeX : 0;
    const int y = rangeY > 0 ? platform::CrtRand() % rangeY : 0;
    dialog->SetPos(HUD_POSITION(x, y));
}

void SendCaptchaAnswer(const std::string& answerUtf8) {
    MessageWriterHolder message = NewGameMessage(kToServer, DlgVerifyCode::kMsgAnswer);
    // Without a message writer the answer is dropped silently.
    if (!message) return;
    message->PutText(answerUtf8.c_str());
    SendToServer(message, 0);
}

DlgVerifyCode::DlgVerifyCode() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    for (std::uint32_t id : kDlgVerifyCodeMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgVerifyCode::OnMessage));
}

DlgVerifyCode::~DlgVerifyCode() {
    // The handlers point at this object, so they have to go before it does.
    for (std::uint32_t id : kDlgVerifyCodeMessages) DataLayer_Instance().Unsubscribe(id, this);
    query_.Cancel(); // the worker is joined before the dialog goes
}

int DlgVerifyCode::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDImage, m_ui.m_pImgPassword, "DlgVrfyCode_ImgPassword", __FILE__);
    m_ui.m_pImgPassword->BindNativeEvent(this, HUDEvent::Click, &DlgVerifyCode::OnPictureClick);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblError, "DlgVrfyCode_LblErrorl", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pFrmEdtInput, "DlgVrfyCode_FrmEdtInput", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEdtInput, "DlgVrfyCode_EdtInput", __FILE__);
    // The edit box's Enter event and the button share one handler; OnKeyDown covers an Enter key
    // that reaches the dialog itself.
    m_ui.m_pEdtInput->BindNativeEvent(this, HUDEvent::Enter, &DlgVerifyCode::OnSubmit);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblHint, "DlgVrfyCode_LblHint", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnSubmit, "DlgVrfyCode_BtnSubmit", __FILE__);
    m_ui.m_pBtnSubmit->BindNativeEvent(this, HUDEvent::Click, &DlgVerifyCode::OnSubmit);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnCancel, "DlgVrfyCode_BtnCancel", __FILE__);
    m_ui.m_pBtnCancel->BindNativeEvent(this, HUDEvent::Click, &DlgVerifyCode::OnCancelClick);
    return 1;
}

// False for a dialog without a desktop, which then ignores messages and leaves its fetch
// uncollected.
bool DlgVerifyCode::OnOwnScreen() const {
    CHUDDesktop* screen = GetDesktop();
    return screen && CHUDInput_Instance().GetActiveScreen() == screen;
}

void DlgVerifyCode::OnShow() {
    // Straight to the code field; the default show step is not run.
    CHUDDesktop* active = CHUDInput_Instance().GetActiveScreen();
    if (active) active->ActivateDialog(this);
    if (!m_ui.m_pEdtInput) return;
    SetFocusWindow(m_ui.m_pEdtInput);
}

void DlgVerifyCode::OnKeyDown(CHUDKeyMsg& msg) {
    // Enter in the code field submits, whoever hands the key on.
    if (msg.virtualKey == 13 && m_ui.m_pEdtInput && GetFocusChild() == m_ui.m_pEdtInput) {
        Submit();
        // Enter counts as handled even when the field is empty and Submit sends nothing.
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgVerifyCode::Update() {
    if (!IsReachedByHUDWalk(this)) return;
    PollPicture();
}

void DlgVerifyCode::RemovePicture() {
    // Texture 0 empties the image, so an old code does not stay visible while the next one is
    // fetched.
    if (m_ui.m_pImgPassword) m_ui.m_pImgPassword->SetTexture(0);
}

int DlgVerifyCode::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // Each screen's dialog answers while its screen is the active one; the message counts as handled.
    if (!OnOwnScreen()) return 1;
    switch (messageId) {
        case kMsgPlayerLogout:
            Close();
            RemovePicture();
            return 1;
        case kMsgRequire: {
            if (!reader) return 1;
            const std::uint32_t kind = reader->TakeBits(32);
            const auto captchaId = static_cast<std::int32_t>(reader->TakeBits(32));
            // The value goes unused but must be taken, or the next read would give the seconds as
            // the type.
            reader->TakeBits(32); // seconds: the picture dialog shows them
            const std::uint32_t type = reader->TakeBits(32);
            // An empty request would read as kind 0, this dialog's kind.
            if (RefuseCutMessage(*reader, messageId, "DlgVerifyCode") || kind != kKindCode) return 1;
            // Types 3 and 4 hide the error label; other types show it with whatever caption it
            // last got.
            if (m_ui.m_pLblError) m_ui.m_pLblError->Show(type == 3 || type == 4 ? 0 : 1);
            if (m_ui.m_pEdtInput) m_ui.m_pEdtInput->SetText(CHUDString());
            Show(1);
            RequestPicture(captchaId);
            return 1;
        }
        case kMsgResult: {
            if (!reader) return 1;
            const std::uint32_t kind = reader->TakeBits(32);
            const std::uint32_t result = reader->TakeBits(32);
            // An empty result would read as "code passed" and send the pick again.
            if (RefuseCutMessage(*reader, messageId, "DlgVerifyCode") || kind != kKindCode) return 1;
            // Results 1 and 2 only change the caption and do not reopen the dialog that Submit
            // closed; showing it is left to a require message. Values above 2 change nothing.
            if (result == 0) SendSelCharPickImpl();
            else if (result == 1 && m_ui.m_pLblError) m_ui.m_pLblError->SetCaption(GetHUDString("IDS_DLGVRFYCODE_ERROR"));
            else if (result == 2 && m_ui.m_pLblError)
                m_ui.m_pLblError->SetCaption(GetHUDString("IDS_DLGVRFYCODE_TIMEOUT"));
            return 1;
        }
        default:
            return 0;
    }
}

void DlgVerifyCode::RequestPicture(std::int32_t captchaId) {
    PlaceAtRandom(this);
    RemovePicture();
    // The dialog has already moved and lost its picture here, but a second fetch does not start
    // beside a running one.
    if (query_.IsBusy()) return;
    // Captcha 7 with a random number of 123 asks for "/imageCreate.php?c=7&random=123". The random
    // part varies the address between requests for the same id, so a cache keyed by address does
    // not return an earlier picture.
    const std::string url =
        WebRootUrl(platform::FormatNarrow("/imageCreate.php?c=%d&random=%d", captchaId, platform::CrtRand()));
    WebQueryOptions options;
    options.timeoutSeconds = kFetchTimeoutSeconds;
    // The body is image data, which PollPicture hands unparsed to MakeCaptchaTexture.
    options.parseAnswer = false;
    query_.Start(url, options);
}

void DlgVerifyCode::PollPicture() {
    // Returning before Poll leaves a finished answer waiting in the query until this screen is
    // active again.
    if (!OnOwnScreen()) return;
    WebQueryResult result;
    if (!query_.Poll(result)) return;
    if (result.requestId != query_.RequestId()) return; // an answer to an earlier request
    // On another response code or an unreadable picture the image stays empty, as RequestPicture
    // left it.
    if (result.responseCode == 200 && m_ui.m_pImgPassword)
        if (const HUDTexture texture = MakeCaptchaTexture(result.body)) m_ui.m_pImgPassword->SetTexture(texture);
}

// Only asks the server for a new code. No fetch starts here; OnMessage starts one when a require
// message arrives. The focus returns to the field because a click on the picture may have led
// here.
void DlgVerifyCode::RefreshCode() {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgRefresh);
    if (message) SendToServer(message, 0);
    if (m_ui.m_pEdtInput) SetFocusWindow(m_ui.m_pEdtInput);
}

void DlgVerifyCode::Submit() {
    // An empty field sends nothing and keeps the dialog open.
    if (!m_ui.m_pEdtInput || m_ui.m_pEdtInput->GetText().empty()) return;
    std::string code;
    // Converted to UTF-8, the form SendCaptchaAnswer expects.
    WideToString(m_ui.m_pEdtInput->GetText(), code, true);
    SendCaptchaAnswer(code);
    Close();
}

void DlgVerifyCode::OnPictureClick(CHUDEventArgs*) {
    RefreshCode();
}

void DlgVerifyCode::OnSubmit(CHUDEventArgs*) {
    Submit();
}

// Cancelling gives up the whole login, not just the check: the connection is logged out and the
// player is back at the server list, if that dialog exists.
void DlgVerifyCode::OnCancelClick(CHUDEventArgs*) {
    Close();
    LogoutFromServerImpl();
    if (g_pDlgServerList) g_pDlgServerList->Show(1);
}
