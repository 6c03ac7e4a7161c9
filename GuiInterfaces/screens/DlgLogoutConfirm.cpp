/*
 * Connects the logout dialog's buttons and count-down labels to their actions. The owner sets
 * formats and seconds, which are stored and passed to both labels; the quit button then stops the
 * engine, while the cancel button asks the server to call the logout off.
 */
#include "GuiInterfaces/screens/DlgLogoutConfirm.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTimerLabel.h"
#include "shell/GameMessageIds.h"
#include "shell/ShellMessages.h"

DlgLogoutConfirm::DlgLogoutConfirm() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

DlgLogoutConfirm::~DlgLogoutConfirm() = default;

int DlgLogoutConfirm::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnQuit, "DlgQuit_BtnQuit", __FILE__);
    m_ui.m_pBtnQuit->BindNativeEvent(this, HUDEvent::Click, &DlgLogoutConfirm::OnQuit);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnCancel, "DlgQuit_BtnCancel", __FILE__);
    m_ui.m_pBtnCancel->BindNativeEvent(this, HUDEvent::Click, &DlgLogoutConfirm::OnCancelClick);
    ZOR_BIND_DIALOG_CONTROL(CHUDTimerLabel, m_ui.m_pLbl1, "DlgQuit_Lbl1", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDTimerLabel, m_ui.m_pLbl2, "DlgQuit_Lbl2", __FILE__);
    return 1;
}

void DlgLogoutConfirm::SetTimeFormats(const CHUDString& first, const CHUDString& second) {
    firstFormat_ = first;
    secondFormat_ = second;
    // The labels are null until OnInitDialog() has bound them; before that the formats are only
    // stored.
    if (m_ui.m_pLbl1) m_ui.m_pLbl1->SetTimeFormat(first);
    if (m_ui.m_pLbl2) m_ui.m_pLbl2->SetTimeFormat(second);
}

void DlgLogoutConfirm::StartCountdown(std::uint32_t seconds) {
    seconds_ = seconds;
    if (m_ui.m_pLbl1) m_ui.m_pLbl1->SetTime(seconds);
    if (m_ui.m_pLbl2) m_ui.m_pLbl2->SetTime(seconds);
}

void DlgLogoutConfirm::OnQuit(CHUDEventArgs*) {
    // Quitting does not wait for the count-down and sends no cancel message.
    Close();
    CHUDManager_Instance().StopEngine();
}

void DlgLogoutConfirm::OnCancelClick(CHUDEventArgs*) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgCancelLogout);
    // The dialog closes even when no message could be created, in which case nothing is sent.
    if (message) SendToServer(message, 0);
    Close();
}
