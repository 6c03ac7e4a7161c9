/*
 * Holds the mail window together: two list panels and a send panel sit in the same dialog, and
 * three radio buttons decide which of them is seen. SyncPanels is the one place that turns the
 * radio state into panel visibility, and opening the dialog, replying and a player's choice end up
 * there. Requests about a single mail are passed on to both lists, while the list messages from
 * the data layer update just the caption.
 */
#include "GuiInterfaces/mail/DlgMailBox.h"

#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/mail/DlgMailViewer.h"
#include "GuiInterfaces/mail/PnlMailList.h"
#include "GuiInterfaces/mail/PnlMailSend.h"
#include "datalayer/CDAOMail.h"
#include "datalayer/GameData.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCommon.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "scene/ActionRules.h"
#include "shell/DataLayer.h"

DlgMailBox* g_pDlgMailBox = nullptr;

namespace {

constexpr const char* kDlgMailBoxFile = "DlgMailBox";
constexpr std::uint8_t kGuiControlHidden = 2;
constexpr std::uint32_t kDlgMailBoxMessages[] = {DlgMailBox::kMsgLogout, DlgMailBox::kMsgListInit, DlgMailBox::kMsgListAdd,
                                       DlgMailBox::kMsgShow};

// With the panel or the radio missing nothing is changed, so SyncPanels may run before everything
// has been created.
void ShowPanel(CHUDWindow* panel, const CHUDRadioButton* radio) {
    if (panel && radio) panel->Show(radio->GetCheck() ? 1 : 0);
}

} // namespace

DlgMailBox::DlgMailBox() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMailBox = this;
    for (std::uint32_t id : kDlgMailBoxMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgMailBox::OnMessage));
}

DlgMailBox::~DlgMailBox() {
    for (std::uint32_t id : kDlgMailBoxMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgMailBox == this) g_pDlgMailBox = nullptr;
}

int DlgMailBox::OnCreate() {
    // Both lists come from the same layout file; the box kind set afterwards is what tells them
    // apart. The first panel that fails ends the method with 0 and leaves the later pointers null,
    // so the other methods test them.
    playerBox_ = CreatePanelFromLayout<PnlMailList>("DlgMail_Inbox.xml", this);
    if (!playerBox_) return 0;
    playerBox_->SetBoxKind(CDAOMail::kPlayerBox);
    systemBox_ = CreatePanelFromLayout<PnlMailList>("DlgMail_Inbox.xml", this);
    if (!systemBox_) return 0;
    systemBox_->SetBoxKind(CDAOMail::kSystemBox);
    sendPanel_ = CreatePanelFromLayout<PnlMailSend>("DlgMail_Outbox.xml", this);
    return sendPanel_ ? 1 : 0;
}

int DlgMailBox::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadList, "DlgMail_RadP2PInbox", kDlgMailBoxFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadListSys, "DlgMail_RadSystemInbox", kDlgMailBoxFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadSend, "DlgMail_RadOutbox", kDlgMailBoxFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgMail_BtnHelp", kDlgMailBoxFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgMail_BtnClose", kDlgMailBoxFile);
    for (CHUDRadioButton* radio : {m_ui.m_pRadList, m_ui.m_pRadListSys, m_ui.m_pRadSend})
        radio->BindNativeEvent(this, HUDEvent::Checked, &DlgMailBox::OnRadio);
    m_ui.m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgMailBox::OnHelp);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgMailBox::OnClose);
    SyncPanels();
    return 1;
}

void DlgMailBox::SyncPanels() {
    ShowPanel(playerBox_, m_ui.m_pRadList);
    ShowPanel(systemBox_, m_ui.m_pRadListSys);
    ShowPanel(sendPanel_, m_ui.m_pRadSend);
}

bool DlgMailBox::IsSendPanelVisible() const {
    return sendPanel_ && sendPanel_->IsVisible();
}

void DlgMailBox::UpdateCaption() {
    if (!g_pDaoMail) return;
    // One box over the limit is enough, and the comparison is strict: at exactly kFullCount mails
    // the normal caption stays.
    const bool full = g_pDaoMail->GetSystemMailCount() > kFullCount || g_pDaoMail->GetMailCount() > kFullCount;
    SetCaption(GetHUDString(full ? "IDS_DLGMAIL_FULL" : "IDS_DLGMAIL"));
}

void DlgMailBox::RefreshMailRow(const std::string& key) {
    for (PnlMailList* box : {playerBox_, systemBox_})
        if (box) box->RefreshRow(key);
}

void DlgMailBox::OpenNextAfter(const std::string& key) {
    // A list moves on only if this mail is still the one it has open; if the player has opened
    // another since, that one stays.
    for (PnlMailList* box : {playerBox_, systemBox_})
        if (box && box->GetOpenedKey() == key) box->OpenNextMail();
}

void DlgMailBox::Reply(const std::wstring& receiver, const std::wstring& title) {
    if (m_ui.m_pRadSend) m_ui.m_pRadSend->SetCheck(1);
    // Called directly so that the send panel is up before SetReply fills it, whether or not
    // SetCheck raises the Checked event.
    SyncPanels();
    if (sendPanel_) sendPanel_->SetReply(receiver, title);
}

void DlgMailBox::OnShow() {
    if (g_pDlgPackage) {
        g_pDlgPackage->Show(1);
        g_pDlgPackage->PlaceBeside(this);
    }
    EnterRule(kRule);
    // Opening starts on the player's list, whatever was checked at the last closing.
    if (m_ui.m_pRadList) m_ui.m_pRadList->SetCheck(1);
    SyncPanels();
    // The key lists are reloaded; the rows keep what the last refresh drew.
    for (PnlMailList* box : {playerBox_, systemBox_})
        if (box) box->ReloadKeys();
    CHUDDialog::OnShow();
}

void DlgMailBox::OnHide() {
    if (g_pDlgPackage) g_pDlgPackage->Show(0);
    // A mail opened from here would otherwise stay on screen without its list.
    if (g_pDlgMailViewer) g_pDlgMailViewer->Show(0);
    if (sendPanel_) sendPanel_->OnShowHide();
    LeaveRule(kRule);
    RequestGuiControl(kGuiControlHidden, kGuiControlMail);
    CHUDDialog::OnHide();
}

void DlgMailBox::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

void DlgMailBox::OnRadio(CHUDEventArgs*) {
    SyncPanels();
}

void DlgMailBox::OnHelp(CHUDEventArgs*) {
    for (CHUDWindow* child : GetChildren()) {
        // Help belongs to the panel on view, so the search ends at the first visible child of the
        // panel type; with none visible nothing opens.
        if (!child || child->GetTypeID() != CHUDPanel::kTypeId || !child->IsVisible()) continue;
        OnDialogHelp(child);
        return;
    }
}

void DlgMailBox::OnClose(CHUDEventArgs*) {
    Show(0);
}

int DlgMailBox::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    switch (messageId) {
    case kMsgLogout:
        Show(0);
        return 1;
    case kMsgShow:
        Show(1);
        return 1;
    case kMsgListInit:
    case kMsgListAdd:
        // Both messages may change the mail counts, so the caption is worked out again; the rows
        // are not touched here.
        UpdateCaption();
        return 1;
    default:
        return 0;
    }
}
