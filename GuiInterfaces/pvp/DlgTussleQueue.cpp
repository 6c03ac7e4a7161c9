/*
 * Shows the waiting time of the tussle queue and lets the player hide the window or leave the
 * queue. Server messages open and close it through OnMessage, while the quit button goes through a
 * confirmation box before the request is sent. The two message boxes are held in confirm_ and
 * notice_; a box that is set is taken to be still in use, so each path that ends a box must empty
 * its reference.
 */
#include "GuiInterfaces/pvp/DlgTussleQueue.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgTussleQueue* g_pDlgTussleQueue = nullptr;

namespace {

// Messages received from the data layer. kMsgQuitQueue is not among them because it is only sent.
constexpr std::uint32_t kDlgTussleQueueMessages[] = {DlgTussleQueue::kMsgQueueStart, DlgTussleQueue::kMsgUnfinished,
                                       DlgTussleQueue::kMsgInviteMe, DlgTussleQueue::kMsgPlayerLogout};
constexpr const char* kDlgTussleQueueLogFile = "GuiInterfaces/DlgTussleQueue";
constexpr int kWorldScreen = 2;

// Closes a box the dialog still holds (the close callback does not run for a box closed from outside).
void CloseBox(HUDWindowRef<TZorMessageBox>& box) {
    // An empty reference is fine here, so logout can call this whether or not a box is open.
    if (!box) return;
    box->Close();
    box->SetDeleteLater(1);
    // Emptied by hand, as no callback will do it. Otherwise OnQuitClick would take the old box for
    // an open one and do nothing.
    box = nullptr;
}

} // namespace

DlgTussleQueue::DlgTussleQueue() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgTussleQueue = this;
    for (std::uint32_t id : kDlgTussleQueueMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgTussleQueue::OnMessage));
}

DlgTussleQueue::~DlgTussleQueue() {
    for (std::uint32_t id : kDlgTussleQueueMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Cleared only while it still points to this instance.
    if (g_pDlgTussleQueue == this) g_pDlgTussleQueue = nullptr;
}

int DlgTussleQueue::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_ui.m_pFrm1, "DlgPVPWait_Frm1", kDlgTussleQueueLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_ui.m_pFrm, "DlgPVPWait_Frm", kDlgTussleQueueLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHide, "DlgPVPWait_BtnHide", kDlgTussleQueueLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnQuit, "DlgPVPWait_BtnQuit", kDlgTussleQueueLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDTimerLabel, m_ui.m_pLblTimer, "DlgPVPWait_Lbl", kDlgTussleQueueLogFile);
    // The buttons are used without a null check, so they must be bound before this point.
    m_ui.m_pBtnHide->BindNativeEvent(this, HUDEvent::Click, &DlgTussleQueue::OnHideClick);
    m_ui.m_pBtnQuit->BindNativeEvent(this, HUDEvent::Click, &DlgTussleQueue::OnQuitClick);
    return 1;
}

int DlgTussleQueue::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgQueueStart: {
            if (!reader) return 1;
            const std::uint32_t seconds = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "DlgTussleQueue")) return 1;
            // The texts are set with each start message, and a repeated one starts the timer again
            // from the new number of seconds.
            if (m_ui.m_pLblTimer) {
                m_ui.m_pLblTimer->SetCaption(GetHUDString("IDS_DLGTUSSLEQUEUE_TIMER_OUT"));
                m_ui.m_pLblTimer->SetTimeFormat(GetHUDString("IDS_DLGTUSSLEQUEUE_TIMER_FMT"));
                m_ui.m_pLblTimer->SetTime(seconds);
            }
            Show(1);
            return 1;
        }
        case kMsgUnfinished: {
            if (!reader) return 1;
            const std::uint32_t reason = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "DlgTussleQueue")) return 1;
            Show(0);
            // Reasons 4, 5 and 6 close the window without a word; others, such as 3 or 7, also
            // bring up the notice.
            if (reason < 4 || reason > 6) ShowUnfinishedNotice();
            return 1;
        }
        case kMsgInviteMe:
            // Invitations of other kinds leave the queue window as it is.
            if (reader && reader->TakeBits(32) == kTussleInvitation) Show(0);
            return 1;
        case kMsgPlayerLogout:
            // Closed rather than only hidden, so that the next session can open them again.
            CloseBox(confirm_);
            CloseBox(notice_);
            Show(0);
            return 1;
        default: return 0;
    }
}

void DlgTussleQueue::OnHideClick(CHUDEventArgs*) {
    // Only the window goes; no message is sent, so the server is not told anything.
    Show(0);
}

void DlgTussleQueue::OnQuitClick(CHUDEventArgs*) {
    // Allows one confirmation at a time, so further clicks do not stack boxes.
    if (confirm_) return;
    confirm_ = TZorMessageBox_Confirm(this, &DlgTussleQueue::OnQuitOk, nullptr, CHUDString(),
                                      GetHUDString("IDS_DLGTUSSLEQUEUE_CONFIRM"),
                                      CHUDInput_Instance().FindScreen(kWorldScreen));
    // The callback empties confirm_ when the box closes, which lets the quit button open a new
    // one. It is set only if a box was really created.
    if (confirm_) confirm_->SetCloseCallback(this, &DlgTussleQueue::OnConfirmClosed);
}

void DlgTussleQueue::OnQuitOk(TZorMessageBox*) {
    // The request carries no fields; its message id says it all. The window is hidden even when no
    // message could be made.
    MessageWriterHolder message = NewGameMessage(6, kMsgQuitQueue);
    if (message) SendToServer(message, 1);
    Show(0);
}

void DlgTussleQueue::OnConfirmClosed(TZorMessageBox*) {
    confirm_ = nullptr;
}

void DlgTussleQueue::OnNoticeClosed(TZorMessageBox*) {
    notice_ = nullptr;
}

void DlgTussleQueue::ShowUnfinishedNotice() {
    // The notice is created once and used again while notice_ is set, so repeated messages do not
    // pile up boxes.
    if (!notice_) {
        notice_ = TZorMessageBox_Ok(this, nullptr, CHUDString(), GetHUDString("IDS_TUSSLE_UNFINISHED_PROMPT"),
                                    CHUDInput_Instance().FindScreen(kWorldScreen), true);
        // Without a box there is nothing to set up or show.
        if (!notice_) return;
        notice_->SetCloseCallback(this, &DlgTussleQueue::OnNoticeClosed);
        notice_->SetButtonText(kMessageBoxOk, GetHUDString("IDS_CLOSE"));
    }
    // Shown again on top of whatever opened since.
    notice_->Close();
    // notice_ is still set here although the box was just closed, since the close callback does
    // not run for a close made from code.
    notice_->ShowExclusive();
}
