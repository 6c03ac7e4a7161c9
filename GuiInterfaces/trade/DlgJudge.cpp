#include "GuiInterfaces/trade/DlgJudge.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "engine/LTMessage.h"
#include "game/common/OnDialogHelp.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "scene/ActionRules.h"
#include "shell/ShellMessages.h"

DlgJudge* g_pDlgJudge = nullptr;

namespace {
constexpr std::uint32_t kToServer = 6;
constexpr const char* kLayoutFile = "GuiInterfaces/DlgJudge";

void SendRequest(std::uint32_t id) {
    MessageWriterHolder message = NewGameMessage(kToServer, id);
    if (message) SendToServer(message, 0);
}
} // namespace

DlgJudge::DlgJudge() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgJudge = this;
}

DlgJudge::~DlgJudge() {
    if (g_pDlgJudge == this) g_pDlgJudge = nullptr;
}

int DlgJudge::OnInitDialog() {
    loaded_ = false;
    m_pBtnTake = BindDialogControl<CHUDButton>(this, "DlgJudge_Take", "m_pBtnTake", kLayoutFile, __LINE__);
    m_pBtnRetry = BindDialogControl<CHUDButton>(this, "DlgJudge_Retry", "m_pBtnRetry", kLayoutFile, __LINE__);
    m_pBtnHelp = BindDialogControl<CHUDButton>(this, "DlgJudge_Help", "m_pBtnHelp", kLayoutFile, __LINE__);
    if (m_pBtnTake) m_pBtnTake->BindNativeEvent(this, HUDEvent::Click, &DlgJudge::OnTake);
    if (m_pBtnRetry) m_pBtnRetry->BindNativeEvent(this, HUDEvent::Click, &DlgJudge::OnRetry);
    if (m_pBtnHelp) m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgJudge::OnHelp);
    // A dialog with a control missing stays on the screen, but its show hook does no more than every
    // dialog's.
    loaded_ = m_pBtnTake && m_pBtnRetry && m_pBtnHelp;
    return 1;
}

void DlgJudge::OnShow() {
    CHUDDialog::OnShow();
    if (!loaded_) return;
    EnterRule(kRule);
    EnableButtons(1);
}

void DlgJudge::OnHide() {
    CHUDDialog::OnHide();
    LeaveRule(kRule);
}

void DlgJudge::OnHelp(CHUDEventArgs*) {
    OnDialogHelp(this);
}

void DlgJudge::EnableButtons(int flag) {
    if (m_pBtnTake) m_pBtnTake->Enable(flag);
    if (m_pBtnRetry) m_pBtnRetry->Enable(flag);
}

void DlgJudge::OnTake(CHUDEventArgs*) {
    EnableButtons(0);
    SendRequest(kMsgTakeItem);
    Show(0);
}

void DlgJudge::OnRetry(CHUDEventArgs*) {
    EnableButtons(0);
    SendRequest(kMsgRejudge);
}
