/*
 * Runs a phone check with the server and, apart from it, fetches web addresses the server names.
 * The player enters a number and requests a code, then submits the code; each step sends one
 * message and starts its own waiting time, during which its button is disabled. A call notice
 * makes StartCall begin a fetch, and CollectCalls later sends the body back under the notice's id.
 * Update has to keep running for both halves: it collects finished fetches and ends the waiting
 * times.
 */
#include "GuiInterfaces/mail/DlgMobileTelephoneMail.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDAOMail.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "services/web/WebQuery.h"
#include "shell/DataLayer.h"
#include "shell/ShellMessages.h"
#include "shell/RefuseCutMessage.h"

DlgMobileTelephoneMail* g_pDlgMobileTelephoneMail = nullptr;

namespace {

constexpr const char* kDlgMobileTelephoneMailFile = "DlgMobileTelephoneMail";
// The operation is the first field of kMsgPhoneValidate and tells the two requests apart, which
// carry their texts in a different order.
constexpr std::uint32_t kOpRequest = 1;
constexpr std::uint32_t kOpSubmit = 2;

// The message takes narrow text, so the wide contents of a box are converted to the system code
// page first.
std::string SystemText(const CHUDString& text) {
    return platform::WideToMultiByteText(text, platform::kCodePageSystem);
}

// A null box counts as empty, so UpdateButtons needs no test of its own for the edit boxes.
std::size_t Length(const CHUDEditBox* box) {
    return box ? box->GetText().size() : 0;
}

} // namespace

// One call-back: the id and address copied when the notice came, and the query fetching the address.
struct DlgMobileTelephoneMail::Call {
    std::uint32_t id = 0;
    WebQuery query;
};

DlgMobileTelephoneMail::DlgMobileTelephoneMail() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMobileTelephoneMail = this;
    // The destructor repeats this list; an id added to one must be added to the other.
    for (std::uint32_t id : {kMsgCallUrl, kMsgLogin, kMsgLogout})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgMobileTelephoneMail::OnMessage));
}

DlgMobileTelephoneMail::~DlgMobileTelephoneMail() {
    // Done before the calls are cleared, so that no notice adds a fetch while they are being
    // stopped.
    for (std::uint32_t id : {kMsgCallUrl, kMsgLogin, kMsgLogout}) DataLayer_Instance().Unsubscribe(id, this);
    // Each query stops and joins its worker as it goes.
    calls_.clear();
    if (g_pDlgMobileTelephoneMail == this) g_pDlgMobileTelephoneMail = nullptr;
}

int DlgMobileTelephoneMail::OnInitDialog() {
    // The boxes and buttons fail the load without a line; the close button and the slot name themselves.
    if (!(m_ui.m_pEdtPhone = BindDialogControl<CHUDEditBox>(this, "DlgValidate_Edt", nullptr, kDlgMobileTelephoneMailFile, __LINE__))) return 0;
    if (!(m_ui.m_pEdtCode = BindDialogControl<CHUDEditBox>(this, "DlgValidate_Edt2", nullptr, kDlgMobileTelephoneMailFile, __LINE__))) return 0;
    if (!(m_ui.m_pEdtExtra = BindDialogControl<CHUDEditBox>(this, "DlgValidate_Edt1", nullptr, kDlgMobileTelephoneMailFile, __LINE__))) return 0;
    if (!(m_ui.m_pBtnRequest = BindDialogControl<CHUDButton>(this, "DlgValidate_Btn", nullptr, kDlgMobileTelephoneMailFile, __LINE__))) return 0;
    if (!(m_ui.m_pBtnSubmit = BindDialogControl<CHUDButton>(this, "DlgValidate_Btn1", nullptr, kDlgMobileTelephoneMailFile, __LINE__))) return 0;
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnClose, "DlgAction_BtnClose", kDlgMobileTelephoneMailFile);
    ZOR_BIND_DIALOG_CONTROL(HUDSlot, m_pSlotReward, "DlgValidate_Slot", kDlgMobileTelephoneMailFile);

    m_ui.m_pBtnRequest->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgMobileTelephoneMail::OnRequest);
    // Stays off until UpdateButtons finds a complete number.
    m_ui.m_pBtnRequest->Enable(0);
    m_ui.m_pBtnSubmit->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgMobileTelephoneMail::OnSubmit);
    // The number and the code decide whether the buttons are enabled. The extra box plays no part
    // in that, so its changes are not watched.
    m_ui.m_pEdtPhone->BindNativeEvent(this, HUDEvent::TextChanged, &DlgMobileTelephoneMail::OnTextChanged);
    m_ui.m_pEdtCode->BindNativeEvent(this, HUDEvent::TextChanged, &DlgMobileTelephoneMail::OnTextChanged);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgMobileTelephoneMail::OnClose);
    // Without the template data or the reward's entry the slot gets no object, and the load still
    // succeeds.
    if (const ItemTemplate* item = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(kRewardItem) : nullptr)
        m_pSlotReward->SetObject(MakeItemTemplateSlotObject(item));
    // The telephone box takes the focus when the dialog shows (Show); focusing it in the hidden dialog
    // would switch the input method on for the whole HUD.
    Show(0);
    return 1;
}

void DlgMobileTelephoneMail::Show(int flag) {
    // The base call comes first, so the dialog is already shown when the box takes the focus.
    CHUDDialog::Show(flag);
    if (flag && m_ui.m_pEdtPhone) SetFocusWindow(m_ui.m_pEdtPhone);
}

// Works out both buttons afresh from the waiting times and text lengths, so it can be called
// repeatedly. A remaining time of 0 means ready. The waits are independent: with a full number and
// code, submit can be enabled while request is still waiting.
void DlgMobileTelephoneMail::UpdateButtons() {
    if (!m_ui.m_pBtnRequest || !m_ui.m_pBtnSubmit) return;
    const bool requestReady = requestCooldown_.GetRemainingMs() == 0;
    const bool submitReady = submitCooldown_.GetRemainingMs() == 0;
    if (requestReady) {
        // Puts the normal caption back over the waiting text that RequestCode wrote.
        m_ui.m_pBtnRequest->SetCaption(GetHUDString("IDS_DLGVALIDATE_WORDS_12"));
        requestCooldown_.Start(0);
    }
    if (submitReady) {
        m_ui.m_pBtnSubmit->SetCaption(GetHUDString("IDS_DLGVALIDATE_WORDS_13"));
        submitCooldown_.Start(0);
    }
    const bool phoneComplete = Length(m_ui.m_pEdtPhone) == kPhoneLength;
    m_ui.m_pBtnRequest->Enable(requestReady && phoneComplete ? 1 : 0);
    m_ui.m_pBtnSubmit->Enable(submitReady && phoneComplete && Length(m_ui.m_pEdtCode) == kCodeLength ? 1 : 0);
}

// The fields go out as operation, number, extra text; the order is part of the message and must
// stay.
void DlgMobileTelephoneMail::RequestCode() {
    if (!m_ui.m_pEdtPhone || !m_ui.m_pEdtExtra || !m_ui.m_pBtnRequest) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgPhoneValidate);
    if (message) {
        message->PutBits(kOpRequest, 32);
        message->PutText(SystemText(m_ui.m_pEdtPhone->GetText()).c_str());
        message->PutText(SystemText(m_ui.m_pEdtExtra->GetText()).c_str());
        SendToServer(message, 0);
    }
    requestCooldown_.Start(kRequestCooldownMs);
    m_ui.m_pBtnRequest->Enable(0);
    // The caption gives the whole wait in seconds by integer division (60000 ms would show 60). It
    // is not counted down; UpdateButtons replaces it when the wait is over.
    m_ui.m_pBtnRequest->SetCaption(platform::FormatWide(GetHUDString("IDS_DLGVALIDATE_TIME"), kRequestCooldownMs / 1000));
}

// Here the code goes before the number, whereas RequestCode puts the number first.
void DlgMobileTelephoneMail::SubmitCode() {
    if (!m_ui.m_pEdtPhone || !m_ui.m_pEdtCode || !m_ui.m_pBtnSubmit) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgPhoneValidate);
    if (message) {
        message->PutBits(kOpSubmit, 32);
        message->PutText(SystemText(m_ui.m_pEdtCode->GetText()).c_str());
        message->PutText(SystemText(m_ui.m_pEdtPhone->GetText()).c_str());
        SendToServer(message, 0);
    }
    submitCooldown_.Start(kSubmitCooldownMs);
    m_ui.m_pBtnSubmit->Enable(0);
    m_ui.m_pBtnSubmit->SetCaption(platform::FormatWide(GetHUDString("IDS_DLGVALIDATE_TIME"), kSubmitCooldownMs / 1000));
}

void DlgMobileTelephoneMail::OnRequest(CHUDEventArgs*) {
    // A press on the disabled button does nothing.
    if (m_ui.m_pBtnRequest && m_ui.m_pBtnRequest->IsEnable()) RequestCode();
}

void DlgMobileTelephoneMail::OnSubmit(CHUDEventArgs*) {
    if (m_ui.m_pBtnSubmit && m_ui.m_pBtnSubmit->IsEnable()) SubmitCode();
}

void DlgMobileTelephoneMail::OnTextChanged(CHUDEventArgs*) {
    UpdateButtons();
}

// Only hides the dialog; fetches under way go on and are still answered from Update.
void DlgMobileTelephoneMail::OnClose(CHUDEventArgs*) {
    Show(0);
}

// The reader is not used: the messages serve as signals, and StartCall takes the address and id
// from the mail data object.
int DlgMobileTelephoneMail::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgMobileTelephoneMail")) return 1;
    switch (messageId) {
    case kMsgCallUrl:
        if (RefuseCutIntake(messageId, "DlgMobileTelephoneMail")) return 1;
        StartCall();
        return 1;
    case kMsgLogin:
        for (CHUDEditBox* box : {m_ui.m_pEdtPhone, m_ui.m_pEdtCode, m_ui.m_pEdtExtra})
            if (box) box->SetText(CHUDString());
        return 1;
    case kMsgLogout:
        // Ends both waits, so they do not carry over to the next login. Captions and buttons
        // follow at the next UpdateButtons.
        requestCooldown_.Start(0);
        submitCooldown_.Start(0);
        return 1;
    default:
        return 0;
    }
}

void DlgMobileTelephoneMail::StartCall() {
    if (!g_pDaoMail) return;
    // The address and id are copied now: a later notice must not change what this call fetches or answers.
    auto call = std::make_unique<Call>();
    call->id = g_pDaoMail->GetCallUrlId();
    std::string url;
    g_pDaoMail->GetCallUrl(url);
    WebQueryOptions options;
    // The body is sent back as text, so there is no need to parse it here.
    options.parseAnswer = false;
    options.timeoutSeconds = kCallTimeoutSeconds;
    if (!call->query.Start(url, options)) {
        // Nothing to fetch (no address, or the shell is shutting down): the server still gets its answer.
        platform::LogLine(platform::FormatNarrow("call-back %u: no fetch started; answered empty", call->id));
        SendProof(call->id, std::string());
        return;
    }
    // Only a started fetch is kept. One that could not start was answered above and must not be
    // answered again by CollectCalls.
    calls_.push_back(std::move(call));
}

// A fetch still running stays for a later frame. With call 5 running and call 6 done, 6 is
// answered and erased while 5 remains; the id, not the order, ties an answer to its notice.
void DlgMobileTelephoneMail::CollectCalls() {
    for (auto it = calls_.begin(); it != calls_.end();) {
        WebQueryResult result;
        if (!(*it)->query.Poll(result)) {
            ++it;
            continue;
        }
        // A failed fetch is answered with an empty body.
        SendProof((*it)->id, result.transferred ? result.body : std::string());
        // erase gives the element after the removed one, so the iterator must not be advanced
        // again here.
        it = calls_.erase(it);
    }
}

void DlgMobileTelephoneMail::SendProof(std::uint32_t id, const std::string& body) {
    MessageWriterHolder message = NewGameMessage(6, kMsgProof);
    if (!message) return;
    message->PutBits(id, 32);
    message->PutText(body.c_str());
    SendToServer(message, 0);
}

void DlgMobileTelephoneMail::Update() {
    // Answers are sent from the engine thread, every frame, also while the dialog is hidden.
    CollectCalls();
    // A waiting time runs out without an event, so the buttons are worked out here as well as on
    // text changes.
    if (IsReachedByHUDWalk(this)) UpdateButtons();
}
