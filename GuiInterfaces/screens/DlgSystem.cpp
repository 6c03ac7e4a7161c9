/*
 * Runs the in-game system menu and the exchange with the server that takes the player out of the
 * world. RunLeaveSteps passes a leave choice to the guide manager and times the wait for its
 * answer; RequestLeave records the mode and sends the logout request. The server's notice then
 * opens a countdown, and its confirmation either stops the engine or asks for the character
 * selection, to which SwitchToCharacterSelection changes the screen. leaveMode_ links these steps.
 * The menu also rebuilds its tips whenever it is shown and sends the item-lock request.
 */
#include "GuiInterfaces/screens/DlgSystem.h"

#include <memory>

#include "GuiInterfaces/common/CDlgTickMessageBox.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/login/DlgCharSel.h"
#include "GuiInterfaces/social/DlgFriendPresentBtn.h"
#include "GuiInterfaces/screens/DlgLogoutConfirm.h"
#include "GuiInterfaces/guides/DlgQuitCommon.h"
#include "GuiInterfaces/guides/DlgQuitFirst.h"
#include "GuiInterfaces/settings/DlgSystOpt.h"
#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/CActivityDAO.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "game/screens/CreateScreenDialog.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HideAllLoginDialogs.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"
#include "scene/ActionRules.h"
#include "services/text/TextConversion.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgSystem* g_pDlgSystem = nullptr;

namespace {

constexpr std::uint32_t kMsgRequestLogout = 98;        // INLMSG_WORLD_REQUEST_LOGOUT
constexpr std::uint32_t kMsgCancelLogout = 99;         // INLMSG_WORLD_REQUEST_CANCLE_LOGOUT
constexpr std::uint32_t kMsgReturnToCharSel = 27;      // INLMSG_RETURN_TO_CHARSEL
constexpr std::uint32_t kMsgServerLogout = 26;         // INLMSG_REQUEST_SERVER_LOGOUT
constexpr std::uint32_t kMsgReturnToLogin = 28;        // INLMSG_RETURN_TO_LOGIN
constexpr std::uint32_t kMsgItemLockRequest = 770;     // INLMSG_OPT_WORTH_LOCK_PWD_REQ
constexpr std::uint32_t kMsgLogoutNotify = 106;        // INLMSG_WORLD_LOGOUT_NOTIFY
constexpr std::uint32_t kMsgLogoutConfirm = 105;       // INLMSG_WORLD_LOGOUT_CONFIRM
constexpr std::uint32_t kMsgCancelLogoutConfirm = 108; // INLMSG_CANCEL_LOGOUT_CONFIRM
constexpr std::uint32_t kMsgQuitDialogResponse = 363;  // INLMSG_QUIT_DLG_RESPONSE
constexpr std::uint32_t kMsgDisconnected = 13;         // INLMSG_DISCONNECTED_GAME
// In the order of subscription.
constexpr std::uint32_t kDlgSystemMessages[] = {kMsgLogoutNotify,       kMsgLogoutConfirm, kMsgCancelLogoutConfirm,
                                       kMsgReturnToCharSel,    kMsgPlayerLogin,   kMsgPlayerLogout,
                                       kMsgQuitDialogResponse, kMsgDisconnected};
constexpr int kLoginScreen = 1;
constexpr int kShortcutSystemButton = 5;
constexpr int kTrumpTimeAttribute = 128;
constexpr int kTipColorStyle = 10006;
constexpr int kTipFontStyle = 10005;
constexpr int kAllUnits = 4;
constexpr int kItemLockOperation = 4;
constexpr int kItemLockFieldBytes = 36;

void Send(std::uint32_t id) {
    SendToServer(NewGameMessage(kToServer, id), 0);
}

void StopEngine() {
    if (g_pLTClient) g_pLTClient->StopEngine();
}

// One paragraph holding the text as one String element.
std::string TipParagraph(std::wstring text) {
    // The text is about to be placed inside markup, so its special characters are escaped first.
    // It was passed by value, so the caller's string does not change.
    XmlEscape(text);
    std::string utf8;
    WideToString(text, utf8, true);
    std::string element;
    RichMarkup_String(element, 0, utf8, CHUDRes_Instance().GetColor(kTipColorStyle), kTipFontStyle);
    return RichMarkup_Open(2) + element + RichMarkup_Close(2);
}

} // namespace

DlgSystem::DlgSystem() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSystem = this;
    DataLayer& bus = DataLayer_Instance();
    // The destructor walks the same array, so an id added there is both subscribed and
    // unsubscribed; it still needs its case in OnMessage, which answers 0 for ids it does not
    // know.
    for (std::uint32_t id : kDlgSystemMessages) bus.Subscribe(id, NewDataLayerMessageHandler(this, &DlgSystem::OnMessage));
}

DlgSystem::~DlgSystem() {
    for (std::uint32_t id : kDlgSystemMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (waitTimer_) {
        // The list holds the raw pointer, so the timer has to leave it before being deleted.
        IntervalTimerList::Instance().Remove(waitTimer_);
        delete waitTimer_;
    }
    if (g_pDlgSystem == this) g_pDlgSystem = nullptr;
}

int DlgSystem::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgSystem_BtnHelp", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnSystemSet, "DlgSystem_BtnSystemSet", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnKeySet, "DlgSystem_BtnKeySet", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnChooseChar, "DlgSystem_BtnChooseChar", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnQuit, "DlgSystem_BtnQuit", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnReturn, "DlgSystem_BtnReturn", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblTipActivity, "DlgSystem_LblTipActivity", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRbl, "DlgSystem_Rbl", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnItemLock, "DlgSystem_Btn", __FILE__);
    tips_ = m_ui.m_pRbl;
    m_ui.m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgSystem::OnHelp);
    m_ui.m_pBtnSystemSet->BindNativeEvent(this, HUDEvent::Click, &DlgSystem::OnSystemSettings);
    m_ui.m_pBtnKeySet->BindNativeEvent(this, HUDEvent::Click, &DlgSystem::OnCloseButton);
    m_ui.m_pBtnReturn->BindNativeEvent(this, HUDEvent::Click, &DlgSystem::OnCloseButton);
    m_ui.m_pBtnChooseChar->BindNativeEvent(this, HUDEvent::Click, &DlgSystem::OnChooseCharacter);
    m_ui.m_pBtnQuit->BindNativeEvent(this, HUDEvent::Click, &DlgSystem::OnQuit);
    m_ui.m_pBtnItemLock->BindNativeEvent(this, HUDEvent::Click, &DlgSystem::OnItemLock);
    EnableKeyInput(1);
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Leaving

void DlgSystem::CloseMenu() {
    // The menu's OK operation. It is never run modally; ending the HUD's one modal run from here would
    // end another box's run, so only the result and the hiding are done.
    SetResult(HUDRC_OK);
    Show(0);
}

bool DlgSystem::IsLeaving() const {
    // Quitting shows the logout dialog and returning to the selection shows the tick box, so
    // either one being visible means a countdown is already running.
    return (logoutConfirm_ && logoutConfirm_->IsVisible()) || (returnBox_ && returnBox_->IsVisible());
}

// Starts the leave question. False means it could not be asked, because the guide manager or a
// reminder dialog is missing or the player is not in the world; true means it has just been asked
// or a leave is already in progress. The early true returns neither raise the guide event again
// nor restart the timer, so repeated clicks do no harm to a leave under way.
bool DlgSystem::RunLeaveSteps(int choice) {
    if (!g_pGuideManage) return false;
    if (IsLeaving()) return true;
    if (!loggedIn_ || !g_pDlgQuitFirst || !g_pDlgQuitCommon) return false;
    // A visible reminder is the question already being asked.
    if (g_pDlgQuitFirst->IsVisible() || g_pDlgQuitCommon->IsVisible()) return true;
    const std::uint32_t player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
    // The player id may be 0 here, when there is no object manager.
    g_pGuideManage->OnGuideEvent(player, choice);
    // Created on first use and kept for later leaves; the destructor frees it. Starting it again
    // gives each new question the full kWaitMs. The quit-dialog response or a disconnection stops
    // it, otherwise OnWaitTimeout runs.
    if (!waitTimer_) {
        waitTimer_ = new IntervalTimer(MakeTimerCallback(this, &DlgSystem::OnWaitTimeout), kWaitMs);
        IntervalTimerList::Instance().Add(waitTimer_);
    }
    waitTimer_->Start(true);
    return true;
}

bool DlgSystem::CheckQuit(int) {
    // The argument has no influence: the check is always made for quitting.
    return RunLeaveSteps(kLeaveQuit);
}

void DlgSystem::RequestLeave(bool quit) {
    CloseMenu();
    // Set before the request is sent, because the handlers of the server's notice and confirmation
    // choose their branch by it.
    leaveMode_ = quit ? kLeaveQuit : kLeaveReturn;
    Send(kMsgRequestLogout);
}

void DlgSystem::CloseLeaveDialogs() {
    // The two belong to different modes, so usually just one exists; each is tested on its own.
    if (logoutConfirm_) logoutConfirm_->Close();
    if (returnBox_) CDlgTickMessageBox::Close(returnBox_);
}

void DlgSystem::OnWaitTimeout(IntervalTimer*) {
    // A box a disconnection hid is still ours: it goes before the new one takes its place.
    if (timeoutBox_) {
        timeoutBox_->Close();
        timeoutBox_->SetDeleteLater(1);
        timeoutBox_ = nullptr;
    }
    timeoutBox_ = TZorMessageBox_Ok(this, &DlgSystem::OnTimeoutOk, CHUDString(),
                                    GetHUDString("IDS_DLG_QUIT_WAIT4RESPONE_TIMEOUT"), nullptr, true);
    if (timeoutBox_) timeoutBox_->SetCloseCallback(this, &DlgSystem::OnTimeoutBoxClosed);
}

void DlgSystem::OnTimeoutOk(TZorMessageBox*) {
    // Leaves without the answer that did not come: quitting stops the engine at once, any other
    // mode asks for the return to the login.
    if (leaveMode_ == kLeaveQuit)
        StopEngine();
    else
        Send(kMsgReturnToLogin);
}

void DlgSystem::OnTimeoutBoxClosed(TZorMessageBox*) {
    timeoutBox_ = nullptr;
}

// The two modes count down differently. Quitting uses a dialog that stays open after this method
// returns, while returning to the selection runs a box and waits here for its result.
void DlgSystem::OnLogoutNotify(std::int32_t seconds) {
    if (leaveMode_ == kLeaveQuit) {
        // Built once and reused for later notices; after a failed creation the next notice tries
        // again.
        if (!logoutConfirm_) logoutConfirm_ = CreateScreenDialog<DlgLogoutConfirm>("DlgQuit.xml", GetDesktop());
        if (!logoutConfirm_) {
            CHUDManager_Instance().ConsolePrint("attach DlgLogoutConfirm failed");
            return;
        }
        logoutConfirm_->SetCaption(GetHUDString("IDS_DLG_QUIT_EXITGAME"));
        logoutConfirm_->SetTimeFormats(GetHUDString("IDS_DLG_QUIT_TIME_FMT1"), GetHUDString("IDS_DLG_QUIT_TIME_FMT2"));
        // A negative count becomes 0; cast directly, -5 would turn into a countdown of 4294967291
        // seconds.
        logoutConfirm_->StartCountdown(seconds < 0 ? 0u : static_cast<std::uint32_t>(seconds));
        logoutConfirm_->ShowExclusive();
        return;
    }
    // The box runs modally inside this handler: the frames of its run deliver the server's next
    // messages (105, 27) before it returns. A switch of screens that cancels it answers 3, which sends
    // 99 as for its button. The menu may go during those frames: its box pointer is then left alone.
    std::weak_ptr<const char> alive = GetLifeToken();
    const int result =
        ShowTickMessageBox(seconds, GetHUDString("IDS_DLG_QUIT_CHARSELECT"), GetHUDString("IDS_DLG_QUIT_TIME"),
                           GetHUDString("IDS_DLG_QUIT_RSUMEGAME"), {&returnBox_, alive});
    // Tested before anything else, since the dialog may have been destroyed during the run.
    if (alive.expired()) return;
    // Only the cancel result goes to the server; for any other result nothing is sent and the
    // logout takes its course.
    if (result == HUDRC_CANCEL) Send(kMsgCancelLogout);
}

void DlgSystem::SwitchToCharacterSelection() {
    // The old screen is cleared while it is still the active one. Cancelling its modals also ends
    // the return box's run, so OnLogoutNotify continues after this.
    if (CHUDDesktop* active = CHUDInput_Instance().GetActiveScreen()) {
        active->ClosePopups();
        active->CancelModals();
        active->ActivateDialog(nullptr);
    }
    CHUDInput_Instance().SetActiveScreen(kLoginScreen);
    // Hides the whole group first, so that of the login dialogs only the selection is shown again
    // below.
    HideAllLoginDialogs(nullptr);
    if (g_pDlgCharSel) {
        // Out of the world no pick is out: the selection comes back with its controls.
        g_pDlgCharSel->EndPick();
        const std::uint32_t player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
        g_pDlgCharSel->Show(1);
        // The list is refreshed before a character is selected in it, so the selection works on
        // current entries.
        g_pDlgCharSel->RefreshCharList();
        // The character that left the world; the logout that ended its session dropped its record, and the
        // selection still names the character it picked.
        g_pDlgCharSel->SelectCharacter(player ? player : g_pDlgCharSel->GetSelectedCharacterId(), 1);
    }
}

int DlgSystem::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // A refused login counts as handled but does not set loggedIn_, so RunLeaveSteps goes on
    // answering false.
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgSystem")) return 1;
    switch (messageId) {
        case kMsgLogoutNotify: {
            if (!reader) return 1;
            const auto seconds = static_cast<std::int32_t>(reader->TakeBits(32));
            // Checked before the countdown opens, so a cut notice cannot start one with a wrong
            // number of seconds.
            if (reader->Overrun()) {
                CHUDManager_Instance().ConsolePrint("DlgSystem: logout notice too short; ignored");
                return 1;
            }
            OnLogoutNotify(seconds);
            return 1;
        }
        case kMsgLogoutConfirm:
            // The server has agreed to the logout. When quitting, the message to the server goes
            // out before the engine is told to stop; otherwise the server is asked for the
            // selection, and its reply switches the screens.
            if (leaveMode_ == kLeaveQuit) {
                Send(kMsgServerLogout);
                StopEngine();
            } else {
                Send(kMsgReturnToCharSel);
            }
            return 1;
        case kMsgCancelLogoutConfirm:
            return 1;
        case kMsgReturnToCharSel:
            SwitchToCharacterSelection();
            return 1;
        case kMsgPlayerLogin:
        case kMsgPlayerLogout:
            // Both messages share this line: login sets the flag that RunLeaveSteps requires,
            // logout clears it.
            loggedIn_ = messageId == kMsgPlayerLogin ? 1 : 0;
            return 1;
        case kMsgQuitDialogResponse: {
            // Stopped for any answer, even an unreadable one, so the timeout box does not appear
            // after the server has replied.
            if (waitTimer_) waitTimer_->Stop();
            // The answer ends the leave question. Kinds 0 to 2 open a reminder, which takes the question;
            // any other answer (or one without its kind) opens none and takes it here, so that a later
            // answer nobody asked for opens nothing either.
            const std::uint32_t kind = reader ? reader->TakeBits(8) : 0;
            // The order of the tests matters: TakeQuitAnswer consumes the question, so it runs
            // only after the answer proved missing, cut or above 2. Kind 1 stops at the first part
            // and leaves the question for its reminder; kind 3 takes it here.
            if ((!reader || reader->Overrun() || kind > 2) && g_pGuideManage && g_pGuideManage->TakeQuitAnswer())
                CHUDManager_Instance().ConsolePrint("DlgSystem: the leave question was answered without a reminder");
            return 1;
        }
        case kMsgDisconnected:
            if (waitTimer_) waitTimer_->Stop();
            // Hidden, not deleted: the member keeps pointing to the box.
            if (timeoutBox_) timeoutBox_->Close();
            return 1;
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------------------
// Buttons, keys, show and hide

void DlgSystem::OnChooseCharacter(CHUDEventArgs*) {
    // The result is ignored: the menu closes whether or not the question could be asked. OnQuit
    // does the same with the other choice.
    RunLeaveSteps(kLeaveReturn);
    CloseMenu();
}

void DlgSystem::OnQuit(CHUDEventArgs*) {
    RunLeaveSteps(kLeaveQuit);
    CloseMenu();
}

void DlgSystem::OnHelp(CHUDEventArgs*) {
    // The menu stays open when no help was opened for it.
    if (OnDialogHelp(this)) CloseMenu();
}

void DlgSystem::OnSystemSettings(CHUDEventArgs*) {
    if (g_pDlgSystOpt) g_pDlgSystOpt->Show(1);
    CloseMenu();
}

void DlgSystem::OnCloseButton(CHUDEventArgs*) {
    CloseMenu();
}

void DlgSystem::OnItemLock(CHUDEventArgs*) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgItemLockRequest);
    if (!message) return;
    // The body has a fixed layout without lengths: a 4-byte operation, two fields of 36 zero bytes
    // and two 4-byte values with all bits set, 84 bytes in all. The order and the field size have
    // to stay as they are for the receiver to find each part.
    message->PutBits(kItemLockOperation, 32);
    for (int field = 0; field < 2; ++field)
        for (int i = 0; i < kItemLockFieldBytes; ++i) message->PutBits(0, 8);
    message->PutBits(0xFFFFFFFFu, 32);
    message->PutBits(0xFFFFFFFFu, 32);
    SendToServer(message, 0);
}

void DlgSystem::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_ESCAPE)
        CloseMenu();
    else
        CHUDContainer::OnKeyDown(msg);
    // Applies to every key, not just Escape, so the menu claims keys the base class had no use for
    // as well. It comes last, after whatever the base call did with the message.
    msg.handledBy = this;
}

void DlgSystem::OnShow() {
    CHUDDialog::OnShow();
    // The menu stands over the world's windows (its layout keeps it on top; a window the player moved
    // is raised only among the others), so that it is seen and its buttons take the clicks.
    if (CHUDDesktop* desktop = GetDesktop()) desktop->RaiseDialog(this);
    // Rebuilt on each showing, because the remaining time and the number of activities may have
    // changed since the last one.
    RebuildTips();
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kShortcutSystemButton, true);
    // Paired with LeaveRule in OnHide, as is the checked shortcut button; a change to one method
    // needs its counterpart in the other.
    EnterRule(kRule);
    if (g_pDlgFriendPresentBtn) g_pDlgFriendPresentBtn->ClosePresentDialogs();
}

void DlgSystem::OnHide() {
    CHUDDialog::OnHide();
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kShortcutSystemButton, false);
    LeaveRule(kRule);
}

void DlgSystem::RebuildTips() {
    if (!tips_) return;
    // Emptied first, otherwise the tips of earlier showings would pile up.
    tips_->Clear();
    std::string body;
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // Without a player record, or with the attribute at 0, there is no such paragraph; the
    // activity tip below is decided separately, so the body may hold none, one or both.
    if (player && player->Attr(kTrumpTimeAttribute) != 0)
        body += TipParagraph(platform::FormatWide(GetHUDString("IDS_DLG_SYSTEM_TIP_TRUMP"),
                                                  FormatDurationLargest(player->Attr(kTrumpTimeAttribute), kAllUnits)));
    const std::int32_t activities = g_pActivityDao ? g_pActivityDao->GetActivityCount() : 0;
    if (activities != 0)
        body += TipParagraph(platform::FormatWide(GetHUDString("IDS_DLG_SYSTEM_TIP_ACTIVITY"), activities));
    // The paragraphs are collected first and wrapped once. With no tip at all nothing is appended
    // and the control stays empty.
    if (!body.empty()) tips_->AppendMarkup(RichMarkup_Open(1) + body + RichMarkup_Close(1));
}
