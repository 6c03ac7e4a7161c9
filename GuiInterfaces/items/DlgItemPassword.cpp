/*
 * Asks for an item password in one of several layouts and exchanges requests and answers with the
 * server. Open stores the mode, Arrange lays out the controls for it, and OnOk collects the edits
 * and passes them to Send; the reply comes back through OnMessage to OnAnswer. mode_ steers nearly
 * every step, so it has to be set before the layout, the focus or the answer is handled. lockItem_
 * carries the item waiting to be locked from SetLockItem to the request, and unlocked_ remembers a
 * passed check until logout.
 */
#include "GuiInterfaces/items/DlgItemPassword.h"

#include <algorithm>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

DlgItemPassword* g_pDlgItemPassword = nullptr;

namespace {

constexpr std::uint32_t kDlgItemPasswordMessages[] = {kMsgPlayerLogout, DlgItemPassword::kMsgPasswordAnswer,
                                       DlgItemPassword::kMsgForceRefresh};
constexpr const char* kDlgItemPasswordLogFile = "GuiInterfaces/DlgItemPassword";
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
// The dialog's height in each mode (any other mode: the change layout's).
constexpr int kHeightSet = 160;
// Arrange uses this height for every mode other than set and check.
constexpr int kHeightChange = 192;
constexpr int kHeightCheck = 110;
// In the set and check layouts OK moves right by this much from its own place, and Cancel goes
// this much left of the hidden force button's place. With OK at x 30 and force at x 170 they land
// at 50 and 150.
constexpr int kButtonShift = 20;

// Answer codes of the password request.
constexpr std::int32_t kAnswerDone = 0;
// The one answer in the set and change modes that keeps the dialog open, so that the player can
// try again.
constexpr std::int32_t kAnswerWrongOld = 103;
constexpr std::int32_t kAnswerChecked = 301;
constexpr std::int32_t kAnswerWrong = 302;
// This code and the next ask for the dialog to be opened, and OnAnswer obeys them only while it is
// hidden.
constexpr std::int32_t kAnswerAskSet = 401;
constexpr std::int32_t kAnswerAskPassword = 402;
// Codes of the package dialog's lock answer.
constexpr std::int32_t kLockNeedsPassword = 3;
constexpr std::int32_t kLockNeedsCheck = 7;

// Overwrites the bytes in a way the compiler may not drop as a dead store.
void Wipe(DlgItemPassword::Frame& frame) {
    // The pointer to volatile makes each write count as an observable effect.
    volatile std::uint8_t* p = frame.data();
    for (std::size_t i = 0; i < frame.size(); ++i) p[i] = 0;
}

void Place(CHUDWindow* window, const HUD_POSITION& pos, bool shown) {
    // A missing control is passed over, so Arrange need not test each one before placing it.
    if (!window) return;
    window->SetPos(pos);
    window->Show(shown ? 1 : 0);
}

} // namespace

// Subscribing here means that messages can arrive before BindControls has run, so the methods they
// reach test the controls for null.
DlgItemPassword::DlgItemPassword() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgItemPassword = this;
    for (std::uint32_t id : kDlgItemPasswordMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgItemPassword::OnMessage));
}

DlgItemPassword::~DlgItemPassword() {
    for (std::uint32_t id : kDlgItemPasswordMessages) DataLayer_Instance().Unsubscribe(id, this);
    // A newer dialog may already have put itself in this pointer; then it is left as it is.
    if (g_pDlgItemPassword == this) g_pDlgItemPassword = nullptr;
}

// Only ASCII letters and digits pass. The character is 16 bits wide, so an accented letter such as
// 0xE9 falls outside all three ranges and is refused.
bool DlgItemPassword::IsPasswordChar(std::uint16_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

int DlgItemPassword::OnInitDialog() {
    if (!BindControls()) return 0;
    // The dialog starts hidden and waits for Open.
    CHUDDialog::Show(0);
    return 1;
}

int DlgItemPassword::BindControls() {
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPic, "DlgItemPassword_Pic", kDlgItemPasswordLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pCloseBtn, "DlgItemPassword_Btn", kDlgItemPasswordLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblHint, "DlgItemPassword_Lbl_Hint", kDlgItemPasswordLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblOldPassword, "DlgItemPassword_Lbl_OldPassword", kDlgItemPasswordLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblNewPassword, "DlgItemPassword_Lbl_NewPassword", kDlgItemPasswordLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblNewPasswordOK, "DlgItemPassword_Lbl_NewPassword_OK", kDlgItemPasswordLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEdtOldPassword, "DlgItemPassword_Edt_OldPassword", kDlgItemPasswordLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEdtNewPassword, "DlgItemPassword_Edt_NewPassword", kDlgItemPasswordLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEdtNewPasswordOK, "DlgItemPassword_Edt_NewPassword_OK", kDlgItemPasswordLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnOK, "DlgItemPassword_BtnOK", kDlgItemPasswordLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnCancel, "DlgItemPassword_BtnCancel", kDlgItemPasswordLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnForce, "DlgItemPassword_BtnForce", kDlgItemPasswordLogFile);
    m_ui.m_pCloseBtn->BindNativeEvent(this, HUDEvent::Click, &DlgItemPassword::OnCloseClick);
    m_ui.m_pBtnCancel->BindNativeEvent(this, HUDEvent::Click, &DlgItemPassword::OnCloseClick);
    for (CHUDEditBox* edit : {m_ui.m_pEdtOldPassword, m_ui.m_pEdtNewPassword, m_ui.m_pEdtNewPasswordOK}) {
        // The three edits are set up alike: refused characters are stopped as they are typed, the
        // length is capped at kPasswordLength and the text is masked.
        edit->BindNativeEvent(this, HUDEvent::Char, &DlgItemPassword::OnPasswordChar);
        edit->SetLengthLimit(kPasswordLength);
        edit->passwordMode = 1;
        edit->ClearPasswordIfEmpty();
    }
    m_ui.m_pBtnOK->BindNativeEvent(this, HUDEvent::Click, &DlgItemPassword::OnOkClick);
    m_ui.m_pBtnForce->BindNativeEvent(this, HUDEvent::Click, &DlgItemPassword::OnForceClick);
    return 1;
}

void DlgItemPassword::OnPasswordChar(CHUDCharEventArgs* args) {
    // Only a refusal is written; an allowed character leaves the accept flag as it came.
    if (args && !IsPasswordChar(args->character)) args->accept = 0;
}

void DlgItemPassword::Open(int mode) {
    // Once the password has been checked, it is not asked for again until OnLogout clears
    // unlocked_. The set and change modes still open.
    if (unlocked_ && mode == kModeCheck) return;
    // The mode comes first, because Arrange picks the layout by it and OnShow picks the first edit
    // by it.
    mode_ = mode;
    Arrange();
    ShowExclusive();
}

// The dialog may be up exclusively, as Open shows it, or not, and each state has its own way out.
// Typed text and the held item are dropped in both cases, so neither carries over to the next
// opening.
void DlgItemPassword::Close() {
    if (IsExclusive())
        CHUDDialog::Close();
    else
        CHUDDialog::Show(0);
    ClearEdits();
    lockItem_ = HeldItem();
}

void DlgItemPassword::ClearEdits() {
    for (CHUDEditBox* edit : {m_ui.m_pEdtOldPassword, m_ui.m_pEdtNewPassword, m_ui.m_pEdtNewPasswordOK}) {
        // Logout closes the dialog even if its controls were never bound, so an edit can be null
        // here.
        if (!edit) continue;
        // The text is emptied before the call below, which depends on the edit being empty.
        edit->SetText(CHUDString());
        edit->ClearPasswordIfEmpty();
    }
}

// The item is kept until a request is sent, the dialog closes or the lock answer needs no
// password.
void DlgItemPassword::SetLockItem(const ItemInstanceRecord* item) {
    lockItem_ = HeldItem(item);
}

// Code 3 opens the set layout and code 7 the check layout, and in both the held item stays, so
// that OnOk can name it in the request. Any other code, or 7 when the check was already passed,
// ends the matter and lets the item go.
void DlgItemPassword::OnLockAnswer(std::int32_t code) {
    if (code == kLockNeedsPassword)
        Open(kModeSet);
    else if (code == kLockNeedsCheck && !unlocked_)
        Open(kModeCheck);
    else
        lockItem_ = HeldItem();
}

void DlgItemPassword::Arrange() {
    Controls& c = m_ui;
    if (!c.m_pLblOldPassword || !c.m_pBtnForce || !c.m_pLblHint) return; // never loaded
    // The places are read once, before anything is moved. Read again after a set or check layout,
    // they would give the shifted places, and each later opening would drift further from the
    // original.
    if (!places_.taken) {
        places_.oldLabel = c.m_pLblOldPassword->GetPos();
        places_.oldEdit = c.m_pEdtOldPassword->GetPos();
        places_.newLabel = c.m_pLblNewPassword->GetPos();
        places_.newEdit = c.m_pEdtNewPassword->GetPos();
        places_.confirmLabel = c.m_pLblNewPasswordOK->GetPos();
        places_.confirmEdit = c.m_pEdtNewPasswordOK->GetPos();
        places_.ok = c.m_pBtnOK->GetPos();
        places_.cancel = c.m_pBtnCancel->GetPos();
        places_.force = c.m_pBtnForce->GetPos();
        places_.taken = true;
    }
    const Places& p = places_;
    c.m_pLblHint->Show(1);
    switch (mode_) {
        case kModeSet:
            SetCaption(GetHUDString("IDS_DLGITEMPASSWORD_CAPTION"));
            c.m_pLblHint->SetCaption(GetHUDString("IDS_DLGITEMPASSWORD_FIRST"));
            c.m_pLblOldPassword->SetCaption(GetHUDString("IDS_DLGITEMPASSWORD_LBL_OLDPASSWORD"));
            Place(c.m_pLblOldPassword, p.oldLabel, false);
            Place(c.m_pEdtOldPassword, p.oldEdit, false);
            // The old password row is hidden and the others move up one: the new password takes
            // the old one's row, its confirmation takes the new one's, and the buttons take the
            // row the confirmation left free.
            Place(c.m_pLblNewPassword, p.oldLabel, true);
            Place(c.m_pEdtNewPassword, p.oldEdit, true);
            Place(c.m_pLblNewPasswordOK, p.newLabel, true);
            Place(c.m_pEdtNewPasswordOK, p.newEdit, true);
            Place(c.m_pBtnOK, HUD_POSITION(p.ok.x + kButtonShift, p.confirmLabel.y), true);
            Place(c.m_pBtnCancel, HUD_POSITION(p.force.x - kButtonShift, p.confirmLabel.y), true);
            Place(c.m_pBtnForce, p.force, false);
            break;
        case kModeCheck:
            // Only this layout needs the hint's place. Arrange changes the hint's caption but
            // never moves it, so reading it at the first check is early enough.
            if (!places_.hintTaken) {
                places_.hint = c.m_pLblHint->GetPos();
                places_.hintTaken = true;
            }
            SetCaption(GetHUDString("IDS_DLGITEMPASSWORD_CHACK"));
            c.m_pLblHint->SetCaption(CHUDString());
            // The old password edit serves as the single password field here, which is why OnOk
            // sends the first frame for a check. It moves up into the hint's row, keeping its own
            // x, and the buttons follow into the row it left.
            c.m_pLblOldPassword->SetCaption(GetHUDString("IDS_DLGITEMPASSWORD_LBL_PASSWORD"));
            Place(c.m_pLblOldPassword, HUD_POSITION(p.oldLabel.x, p.hint.y), true);
            Place(c.m_pEdtOldPassword, HUD_POSITION(p.oldEdit.x, p.hint.y), true);
            Place(c.m_pLblNewPassword, p.newLabel, false);
            Place(c.m_pEdtNewPassword, p.newEdit, false);
            Place(c.m_pLblNewPasswordOK, p.confirmLabel, false);
            Place(c.m_pEdtNewPasswordOK, p.confirmEdit, false);
            Place(c.m_pBtnOK, HUD_POSITION(p.ok.x + kButtonShift, p.oldLabel.y), true);
            Place(c.m_pBtnCancel, HUD_POSITION(p.force.x - kButtonShift, p.oldLabel.y), true);
            Place(c.m_pBtnForce, p.force, false);
            break;
        default:
            SetCaption(GetHUDString("IDS_DLGITEMPASSWORD_CAPTION"));
            c.m_pLblHint->SetCaption(GetHUDString("IDS_DLGITEMPASSWORD_LBL_HINT"));
            c.m_pLblOldPassword->SetCaption(GetHUDString("IDS_DLGITEMPASSWORD_LBL_OLDPASSWORD"));
            // Every control goes back to its recorded place, which undoes the shifts of an earlier
            // set or check layout.
            Place(c.m_pLblOldPassword, p.oldLabel, true);
            Place(c.m_pEdtOldPassword, p.oldEdit, true);
            Place(c.m_pLblNewPassword, p.newLabel, true);
            Place(c.m_pEdtNewPassword, p.newEdit, true);
            Place(c.m_pLblNewPasswordOK, p.confirmLabel, true);
            Place(c.m_pEdtNewPasswordOK, p.confirmEdit, true);
            Place(c.m_pBtnOK, p.ok, true);
            Place(c.m_pBtnCancel, p.cancel, true);
            // The force button appears in the change mode alone; other modes that land here share
            // the layout without it.
            Place(c.m_pBtnForce, p.force, mode_ == kModeChange);
            if (mode_ == kModeChange) UpdateForceButton();
            break;
    }
    const int height = mode_ == kModeSet ? kHeightSet : mode_ == kModeCheck ? kHeightCheck : kHeightChange;
    // Only the height depends on the mode: 160 for set, 110 for check and 192 otherwise. The width
    // stays as it is.
    SetSize(GetRect().size.width, height);
}

void DlgItemPassword::UpdateForceButton() {
    if (!m_ui.m_pBtnForce) return;
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // The button is enabled when the attribute is 0, and also when there is no player record to
    // read it from.
    const bool free = !player || player->Attr(kForceAttribute) == 0;
    m_ui.m_pBtnForce->Enable(free ? 1 : 0);
}

void DlgItemPassword::OnShow() {
    MoveFocus();
}

// Moves the focus one edit on and wraps round: in the change mode old, new, confirmation and old
// again; in the set mode new, confirmation and new. If no edit of the mode has the focus, as can
// happen when the dialog has just been shown, the first one gets it.
void DlgItemPassword::MoveFocus() {
    CHUDEditBox* target = nullptr;
    CHUDWindow* focused = GetFocusChild();
    switch (mode_) {
        case kModeSet:
            target = focused == m_ui.m_pEdtNewPassword ? m_ui.m_pEdtNewPasswordOK : m_ui.m_pEdtNewPassword;
            break;
        case kModeChange:
            if (focused == m_ui.m_pEdtOldPassword)
                target = m_ui.m_pEdtNewPassword;
            else if (focused == m_ui.m_pEdtNewPassword)
                target = m_ui.m_pEdtNewPasswordOK;
            else
                target = m_ui.m_pEdtOldPassword;
            break;
        // The check mode has a single visible edit, so Tab keeps returning to it.
        default:
            target = m_ui.m_pEdtOldPassword;
            break;
    }
    if (target) SetFocusWindow(target);
}

void DlgItemPassword::OnKeyDown(CHUDKeyMsg& msg) {
    switch (msg.virtualKey) {
        case kKeyTab:
            MoveFocus();
            msg.handledBy = this;
            return;
        case kKeyEnter:
            // Enter and Escape take the same paths as the OK and close buttons, and are marked as
            // handled so that they go no further.
            msg.handledBy = this;
            OnOk();
            return;
        case kKeyEscape:
            msg.handledBy = this;
            Close();
            return;
        default:
            CHUDDialog::OnKeyDown(msg);
    }
}

void DlgItemPassword::OnOkClick(CHUDEventArgs*) {
    OnOk();
}

void DlgItemPassword::OnCloseClick(CHUDEventArgs*) {
    Close();
}

// Reads the edits into frames, empties them, and then either shows a hint or sends one request.
// The edits are emptied even when the input is refused, so the player types everything again after
// an error.
void DlgItemPassword::OnOk() {
    CHUDEditBox* const edits[3] = {m_ui.m_pEdtOldPassword, m_ui.m_pEdtNewPassword, m_ui.m_pEdtNewPasswordOK};
    CHUDLabel* const labels[3] = {m_ui.m_pLblOldPassword, m_ui.m_pLblNewPassword, m_ui.m_pLblNewPasswordOK};
    if (!edits[0] || !edits[1] || !edits[2]) return;
    Frame frames[3] = {};
    CHUDLabel* emptyLabel = nullptr;
    for (int i = 0; i < 3; ++i) {
        // A hidden edit is not tested for being empty either. In the set mode, for instance, the
        // missing old password neither blocks the request nor raises a hint.
        if (!edits[i]->IsVisible()) continue; // a hidden edit gives zeros
        edits[i]->GetPasswordCipher(frames[i].data());
        // The first empty edit, in the order old, new, confirmation, names the hint. This has to
        // be noted before ClearEdits, after which all of them are empty.
        if (edits[i]->GetText().empty() && !emptyLabel) emptyLabel = labels[i];
    }
    ClearEdits();
    if (emptyLabel) {
        CHUDString caption = emptyLabel->GetCaption();
        if (!caption.empty()) caption.pop_back(); // the label's colon
        if (m_ui.m_pLblHint)
            m_ui.m_pLblHint->SetCaption(GetHUDString("IDS_DLGITEMPASSWORD_INPUT_EMPTY_ERROR") + caption);
    } else if (mode_ != kModeCheck && frames[1] != frames[2]) {
        // The comparison is made on the two cipher frames, not on the typed text. A check skips
        // it, as it has no second entry.
        if (m_ui.m_pLblHint) m_ui.m_pLblHint->SetCaption(GetHUDString("IDS_DLGITEMPASSWORD_NOT_SAME"));
    } else {
        // The item picked for locking goes with the request only as it was picked, in the slot it was
        // picked in; gone, moved or changed since, nothing is sent and the question ends.
        const bool forItem = mode_ != kModeChange && lockItem_.IsHeld();
        const ItemInstanceRecord* item = forItem ? lockItem_.FindInPlace("DlgItemPassword") : nullptr;
        const Frame zeros{};
        // Container and slot are copied out here because Send drops the held item before it writes
        // them. An item in container 2, slot 5 goes out as 2 and 5; with no item both are -1.
        const std::int32_t container = item ? item->container : -1;
        const std::int32_t slot = item ? item->slot : -1;
        if (forItem && !item)
            Close();
        else if (mode_ == kModeCheck)
            Send(kOpCheck, frames[0], zeros, container, slot);
        else
            Send(kOpSet, mode_ == kModeSet ? zeros : frames[0], frames[2], container, slot);
    }
    // Runs after each outcome, hint, close or request, so the local frames do not outlive the
    // method with their contents.
    for (Frame& frame : frames) Wipe(frame);
}

// The layout is fixed: the operation in 32 bits, both frames byte by byte, then container and slot
// in 32 bits each. An operation that uses fewer passwords passes zero frames, so the later fields
// keep their places; a -1 goes out as 0xFFFFFFFF.
void DlgItemPassword::Send(std::int32_t operation, const Frame& first, const Frame& second, std::int32_t container,
                           std::int32_t slot) {
    // One request uses the item up: it is dropped even if no message can be made.
    lockItem_ = HeldItem();
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgPasswordRequest);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(operation), 32);
    for (std::uint8_t b : first) message->PutBits(b, 8);
    for (std::uint8_t b : second) message->PutBits(b, 8);
    message->PutBits(static_cast<std::uint32_t>(container), 32);
    message->PutBits(static_cast<std::uint32_t>(slot), 32);
    SendToServer(message, 0);
}

void DlgItemPassword::OnForceClick(CHUDEventArgs*) {
    // A box already open blocks a second one. OnForceBoxClosed sets the pointer back to null, and
    // only then can the button open another.
    if (mode_ != kModeChange || forceBox_) return;
    forceBox_ = TZorMessageBox_Confirm(this, &DlgItemPassword::OnForceConfirmed, nullptr, CHUDString(),
                                       GetHUDString("IDS_DLGITEMPASSWORD_FORCE_MSG_BOX"), GetDesktop());
    if (forceBox_) forceBox_->SetCloseCallback(this, &DlgItemPassword::OnForceBoxClosed);
}

void DlgItemPassword::OnForceConfirmed(TZorMessageBox*) {
    const Frame zeros{};
    // The clearing request carries no password and no item: two zero frames and -1 for both
    // container and slot.
    Send(kOpForceClear, zeros, zeros, -1, -1);
}

void DlgItemPassword::OnForceBoxClosed(TZorMessageBox*) {
    forceBox_ = nullptr;
}

int DlgItemPassword::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgPlayerLogout:
            OnLogout();
            return 1;
        case kMsgPasswordAnswer: {
            if (!reader) return 1;
            const auto code = static_cast<std::int32_t>(reader->TakeBits(32));
            // The code is trusted only after this test; a short message is noted on the console
            // and changes nothing.
            if (reader->Overrun()) {
                CHUDManager_Instance().ConsolePrint("DlgItemPassword: password answer too short; ignored");
                return 1;
            }
            OnAnswer(code);
            return 1;
        }
        case kMsgForceRefresh:
            // The other layouts hide the force button, and Arrange refreshes it when the change
            // layout opens, so nothing is missed by skipping them.
            if (mode_ == kModeChange) UpdateForceButton();
            return 1;
        default:
            return 0;
    }
}

// While the dialog is visible, the code is taken as the reply to its own request. While it is
// hidden, only the two asking codes do anything.
void DlgItemPassword::OnAnswer(std::int32_t code) {
    if (IsVisible()) {
        if (mode_ == kModeCheck) {
            if (code == kAnswerChecked) unlocked_ = 1;
            // A check ends with any answer. 301 has set unlocked_ by now, and 302 shows its error
            // box only after the dialog has gone; other codes close it without a word.
            Close();
            if (code == kAnswerWrong)
                HUDMessageBox(GetHUDString("IDS_DLGITEMPASSWORD_PASSWORD_ERROR"), CHUDString(), CHUDMessageBox::kOK);
            return;
        }
        if (code == kAnswerWrongOld) {
            if (m_ui.m_pLblHint) m_ui.m_pLblHint->SetCaption(GetHUDString("IDS_DLGITEMPASSWORD_OLD_PASSWORD_ERROR"));
            // The dialog stays up with the hint. The edits were already emptied by OnOk, so the
            // player can start over at once.
            return;
        }
        // Success is announced through the prompt service's error message call, then the dialog
        // closes; codes other than 0 and 103 close it with no message.
        if (code == kAnswerDone) PromptService_Instance().ShowErrorMessage(kErrorPasswordSet);
        Close();
        return;
    }
    if (code == kAnswerAskSet) {
        Open(kModeSet);
    } else if (code == kAnswerAskPassword) {
        // The same code leads to different layouts by what is on screen: with the system dialog
        // visible the password is to be changed, and with only the package dialog visible it is to
        // be checked, unless that was done already. With neither visible the code is ignored.
        if (g_pDlgSystem && g_pDlgSystem->IsVisible())
            Open(kModeChange);
        else if (g_pDlgPackage && g_pDlgPackage->IsVisible() && !unlocked_)
            Open(kModeCheck);
    }
}

void DlgItemPassword::OnLogout() {
    if (forceBox_) {
        forceBox_->Close();
        forceBox_->SetDeleteLater(1);
    }
    Close();
    lockItem_ = HeldItem();
    forceBox_ = nullptr;
    // A passed check counts only for the login it was made in, so the next one has to enter the
    // password again.
    unlocked_ = 0;
    mode_ = kModeSet;
}
