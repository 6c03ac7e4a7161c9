/*
 * Lists the local player's gang members in two columns and sends the requests to leave the gang,
 * disband it or expel a member. Showing the window and either subscribed message lead to Refresh,
 * which sets the buttons from the player's rights and then rebuilds the rows from g_pGangSpec.
 * Selecting a row enables the expel button until the next refresh. Each of the three requests goes
 * out only after the player has typed a confirmation text.
 */
#include "GuiInterfaces/gang/DlgGangManage.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CClanSpec.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/SharedChecks.h"
#include "game/common/SharedRequests.h"
#include "game/hints/HintText.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDSession.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/CharacterSession.h"
#include "shell/DataLayer.h"

DlgGangManage* g_pDlgGangManage = nullptr;

namespace {

// The constructor subscribes to these ids and the destructor unsubscribes the same list; an id
// added here must also be accepted in OnMessage, which returns 0 for others.
constexpr std::uint32_t kDlgGangManageMessages[] = {DlgGangManage::kMsgClanMembers, DlgGangManage::kMsgGangRights};
constexpr const char* kDlgGangManageLogFile = "GuiInterfaces/DlgGangManage";
constexpr std::uint32_t kCellFormat = 0x908; // one line, centred
constexpr int kInputFlags = 9;               // OK and Cancel, a plain edit field
constexpr int kKeyEscape = 27;

} // namespace

DlgGangManage::DlgGangManage() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGangManage = this;
    HUDSession::MarkGroupWindow(*this, CharacterSession::kGangWindowMark);
    for (std::uint32_t id : kDlgGangManageMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGangManage::OnMessage));
}

DlgGangManage::~DlgGangManage() {
    for (std::uint32_t id : kDlgGangManageMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (m_ui.m_pListView) m_ui.m_pListView->DeleteAllRows(true);
    // A newer instance may have taken over the global by now, so it is cleared only while it still
    // points to this one.
    if (g_pDlgGangManage == this) g_pDlgGangManage = nullptr;
}

void DlgGangManage::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == kKeyEscape) {
        OnCancel();
        msg.handledBy = this;
        return;
    }
    CHUDContainer::OnKeyDown(msg);
}

int DlgGangManage::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_ui.m_pFrm, "DlgGangManage_Frm", kDlgGangManageLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_ui.m_pFrm1, "DlgGangManage_Frm1", kDlgGangManageLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicBlazon, "DlgGangManage_PicBlazon", kDlgGangManageLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnLeave, "DlgGangManage_BtnLeave", kDlgGangManageLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnDismiss, "DlgGangManage_BtnDismiss", kDlgGangManageLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnKick, "DlgGangManage_BtnKick", kDlgGangManageLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgGangManage_BtnHelp", kDlgGangManageLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgGangManage_BtnClose", kDlgGangManageLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnKick, "DlgGangManage_BtnKick", kDlgGangManageLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDListView, m_ui.m_pListView, "DlgGangManage_Lstv", kDlgGangManageLogFile);
    m_ui.m_pBtnLeave->BindNativeEvent(this, HUDEvent::Click, &DlgGangManage::OnLeave);
    m_ui.m_pBtnDismiss->BindNativeEvent(this, HUDEvent::Click, &DlgGangManage::OnDismiss);
    m_ui.m_pBtnKick->BindNativeEvent(this, HUDEvent::Click, &DlgGangManage::OnKick);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgGangManage::OnClose);
    m_ui.m_pListView->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgGangManage::OnRowSelected);
    BindDialogHelp(m_ui.m_pBtnHelp, this);
    return 1;
}

void DlgGangManage::OnShow() {
    Refresh();
}

// The reader is not used: the message is just a signal, and Refresh reads the current state from
// the data objects.
int DlgGangManage::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgClanMembers && messageId != kMsgGangRights) return 0;
    Refresh();
    return 1;
}

void DlgGangManage::Refresh() {
    UpdateButtons();
    RebuildList();
}

void DlgGangManage::UpdateButtons() {
    // The list is the last control OnInitDialog binds, so this test also covers messages that
    // arrive before the buttons are bound.
    if (!m_ui.m_pListView) return;
    const bool leader = g_pGangSpec && g_pGangSpec->HasGangRight(1) != 0;
    m_ui.m_pBtnDismiss->Show(leader ? 1 : 0);
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    const bool inGang = player && player->Attr(PlayerRecord::kGangId) != 0;
    const bool inClan = g_pClanSpec && g_pClanSpec->GetClanId() != 0;
    // Leaving takes a gang, a clan and no leader right: a player with gang id 7 and clan id 0 gets
    // a disabled button.
    m_ui.m_pBtnLeave->Enable(inGang && !leader && inClan ? 1 : 0);
    // RebuildList is about to delete the rows and the selection with them, so expelling has to
    // wait for OnRowSelected.
    m_ui.m_pBtnKick->Enable(0);
}

void DlgGangManage::RebuildList() {
    CHUDListView* view = m_ui.m_pListView;
    if (!view) return;
    view->DeleteAllRows(true);
    if (!g_pGangSpec) return;
    for (const GangMemberEntry& member : g_pGangSpec->GetGangMemberList()) {
        // Keys go on counting across rebuilds: three members take 0 to 2 on the first fill and 3
        // to 5 on the next. Both InsertRow calls pass the same key, which puts the two cells in
        // one row.
        const int row = nextRowKey_++;
        CHUDLabel* name = CHUDListView::AddCellLabel(view, 0, hints::Wide(member.name), kCellFormat);
        // The member id is stored with the first cell; OnKick reads it back from the selected row
        // and casts it to unsigned again.
        view->InsertRow(row, 0, name, 0, static_cast<std::int32_t>(member.memberId));
        CHUDLabel* figure = CHUDListView::AddCellLabel(view, 1, platform::FormatWide(L"%d", member.figure), kCellFormat);
        view->InsertRow(row, 1, figure, 0, 0);
    }
}

bool DlgGangManage::AskConfirmation(const std::wstring& prompt, std::string& text) {
    CHUDString typed;
    const int answer = HUDInputBox(typed, prompt, GetHUDString("IDS_INPUTBOX"), kInputFlags, CHUDString(),
                                   kConfirmLength);
    // An empty entry counts as a refusal even after OK. The output text is left untouched then, so
    // callers must not use it on false.
    if (answer != HUDRC_OK || typed.empty()) return false;
    text = hints::Utf8(typed);
    return true;
}

void DlgGangManage::OnLeave(CHUDEventArgs*) {
    const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
    const std::wstring prompt =
        platform::FormatWide(GetHUDString("IDS_DLG_GANGMANAGE_CONFIRM_LEAVE"), hints::Wide(gang ? gang->name : ""));
    std::string text;
    if (AskConfirmation(prompt, text)) RequestSocietyAction(kActionLeave, std::string(), 0, text);
    // The window closes whether or not the player confirmed.
    OnCancel();
}

void DlgGangManage::OnDismiss(CHUDEventArgs*) {
    std::string text;
    // As with leaving, the request carries no name and no member id, just the action and the typed
    // text.
    if (AskConfirmation(GetHUDString("IDS_DLG_GANGMANAGE_CONFIRM_DISMISS"), text))
        RequestSocietyAction(kActionDismiss, std::string(), 0, text);
    OnCancel();
}

void DlgGangManage::OnKick(CHUDEventArgs*) {
    CHUDListViewItem* row = m_ui.m_pListView ? m_ui.m_pListView->GetSelectedRow() : nullptr;
    if (!row) return;
    // The id is copied before the input box opens, so the request needs neither the row nor the
    // member record afterwards; the record just supplies the name in the prompt. Unlike leaving
    // and disbanding, this keeps the window open.
    const std::uint32_t memberId = static_cast<std::uint32_t>(row->GetData());
    const GangMemberEntry* member = g_pGangSpec ? g_pGangSpec->FindGangMember(memberId) : nullptr;
    const std::wstring prompt = platform::FormatWide(GetHUDString("IDS_DLG_GANGMANAGE_CONFIRM_KICK"),
                                                     hints::Wide(member ? member->name : ""));
    std::string text;
    if (AskConfirmation(prompt, text))
        RequestSocietyAction(kActionKick, std::string(), static_cast<std::int32_t>(memberId), text);
}

void DlgGangManage::OnClose(CHUDEventArgs*) {
    OnCancel();
}

void DlgGangManage::OnRowSelected(CHUDEventArgs*) {
    // Nothing needs disabling here: UpdateButtons has already done it, and a player with neither
    // right keeps the button that way.
    if (HasGangRight1() || HasGangRight2()) m_ui.m_pBtnKick->Enable(1);
}
