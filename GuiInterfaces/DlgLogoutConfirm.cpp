/*
 * Runs the quit confirmation: binding finds two buttons and two timer labels, and the setters then
 * feed both labels. Quitting closes the dialog and stops the engine, while cancelling tells the
 * server before closing.
 */
#include "GuiInterfaces/DlgLogoutConfirm.h"

#include "GuiInterfaces/DialogControl.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTimerLabel.h"
#include "shell/ShellMessages.h"

namespace {
constexpr std::uint32_t kToServer = 6;
}

DlgLogoutConfirm::DlgLogoutConfirm() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

DlgLogoutConfirm::~DlgLogoutConfirm() = default;

int DlgLogoutConfirm::OnInitDialog() {
// The macro holds a return, so the first missing control is logged, as "m_ui.m_pBtnQuit" for
// example, and ends initialisation with 0, leaving later controls unbound.
#define ZOR_BIND(member, type, name)                                                       \
    m_ui.member = BindDialogControl<type>(this, name, "m_ui." #member, __FILE__, __LINE__); \
    if (!m_ui.member) return 0;
    ZOR_BIND(m_pBtnQuit, CHUDButton, "DlgQuit_BtnQuit")
    m_ui.m_pBtnQuit->BindNativeEvent(this, HUDEvent::Click, &DlgLogoutConfirm::OnQuit);
    ZOR_BIND(m_pBtnCancel, CHUDButton, "DlgQuit_BtnCancel")
    m_ui.m_pBtnCancel->BindNativeEvent(this, HUDEvent::Click, &DlgLogoutConfirm::OnCancelClick);
    ZOR_BIND(m_pLbl1, CHUDTimerLabel, "DlgQuit_Lbl1")
    ZOR_BIND(m_pLbl2, CHUDTimerLabel, "DlgQuit_Lbl2")
#undef ZOR_BIND
    return 1;
}

// Both strings are stored even while the labels are unbound; the null checks only skip the
// display.
void DlgLogoutConfirm::SetTimeFormats(const CHUDString& first, const CHUDString& second) {
    firstFormat_ = first;
    secondFormat_ = second;
    if (m_ui.m_pLbl1) m_ui.m_pLbl1->SetTimeFormat(first);
    if (m_ui.m_pLbl2) m_ui.m_pLbl2->SetTimeFormat(second);
}

void DlgLogoutConfirm::StartCountdown(std::uint32_t seconds) {
    seconds_ = seconds;
    if (m_ui.m_pLbl1) m_ui.m_pLbl1->SetTime(seconds);
    if (m_ui.m_pLbl2) m_ui.m_pLbl2->SetTime(seconds);
}

void DlgLogoutConfirm::OnQuit(CHUDEventArgs*) {
    Close();
    CHUDManager_Instance().StopEngine();
}

// The dialog closes even when no message could be created, in which case the server is not told.
void DlgLogoutConfirm::OnCancelClick(CHUDEventArgs*) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgCancelLogout);
    if (message) SendToServer(message, 0);
    Close();
}
