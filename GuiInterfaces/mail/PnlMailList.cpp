/*
 * Shows one mail box as pages of eight rows and turns clicks into mail requests. The data layer's
 * list messages refill keys_; Refresh then looks the keys up again, fills the rows of page_ and
 * stores the key of each shown mail on its row's picture, which is how a later click or check
 * finds its mail. Answers to delete, return and open-all come back through OnOperateResponse. The
 * controls stay null until OnLayoutLoaded has bound them, while messages are subscribed from the
 * constructor on, so the methods that messages reach test for null first.
 */
#include "GuiInterfaces/mail/PnlMailList.h"

#include <algorithm>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/mail/DlgMailViewer.h"
#include "datalayer/CDAOMail.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/mail/MailRequests.h"
#include "game/mail/MailTitle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "scene/ZorSoundSampleMgr.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

namespace {

constexpr const char* kPnlMailListFile = "PnlMailList";
// Dynamic property on a row's picture that holds the key of the mail shown there. An empty string
// marks a row without a mail.
constexpr const char* kKeyProperty = "MailUUID";
constexpr int kSelectedSplit = 1021;
constexpr int kIconPlain = 2195;
constexpr int kIconBit0 = 2193;
constexpr int kIconBit1 = 2194;
constexpr int kColourPlayer = 1285;
constexpr int kColourSystem = 1286;
constexpr int kColourRead = 1287;
constexpr int kColourTitle = 1288;
constexpr std::uint32_t kOpenAllPlayer = 1;
constexpr std::uint32_t kOpenAllSystem = 129;
// The constructor subscribes and the destructor unsubscribes from this same list. A message added
// here also needs a case in OnMessage.
constexpr std::uint32_t kPnlMailListMessages[] = {PnlMailList::kMsgListInit, PnlMailList::kMsgListAdd, PnlMailList::kMsgLogout,
                                       PnlMailList::kMsgOperateResponse};

// Builds the names for one row: row 3 of the pictures gives "DlgMail_Inbox_Pic_03" and
// "m_ui.m_pPic[3]". The __LINE__ passed on is the same for every row, so the index in the member
// name is what tells the rows apart.
template <class T>
T* BindRow(PnlMailList* panel, const char* format, int row, const char* member) {
    const std::string name = platform::FormatNarrow(format, row);
    const std::string memberName = platform::FormatNarrow("%s[%d]", member, row);
    return BindPanelControl<T>(panel, name.c_str(), memberName.c_str(), kPnlMailListFile, __LINE__);
}

} // namespace

PnlMailList::PnlMailList(CHUDWindow* parent) : CHUDPanel(parent, -1, HUD_RECT()) {
    for (std::uint32_t id : kPnlMailListMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlMailList::OnMessage));
}

// The handlers were made with this pointer, so they have to be gone before the panel is.
PnlMailList::~PnlMailList() {
    for (std::uint32_t id : kPnlMailListMessages) DataLayer_Instance().Unsubscribe(id, this);
}

// Gives up at the first row control that is missing, before any event is bound. Code that finds a
// row's picture bound goes on to use the row's other controls without testing them.
bool PnlMailList::OnLayoutLoaded() {
    for (int i = 0; i < kRows; ++i) {
        Row& r = m_ui.rows[i];
        if (!(r.background = BindRow<CHUDButton>(this, "DlgMail_Inbox_BtnItemBG_%d", i, "m_ui.m_pBtnItemBG"))) return false;
        if (!(r.picture = BindRow<CHUDPicture>(this, "DlgMail_Inbox_Pic_%02d", i, "m_ui.m_pPic"))) return false;
        if (!(r.title = BindRow<CHUDLabel>(this, "DlgMail_Inbox_LblTitle_%02d", i, "m_ui.m_pLblTitle"))) return false;
        if (!(r.sender = BindRow<CHUDLabel>(this, "DlgMail_Inbox_LblAddress_%02d", i, "m_ui.m_pLblAddress"))) return false;
        if (!(r.timer = BindRow<CHUDTimerLabel>(this, "DlgMail_Inbox_LblTime_%02d", i, "m_ui.m_pLblTime"))) return false;
        if (!(r.state = BindRow<CHUDLabel>(this, "DlgMail_Inbox_LblCaption_%02d", i, "m_ui.m_pLblCaption"))) return false;
        if (!(r.check = BindRow<CHUDCheckBox>(this, "DlgMail_Inbox_Chk_%02d", i, "m_ui.m_pChk"))) return false;
    }
    ZOR_BIND_PANEL_CONTROL(CHUDFrame, m_ui.m_pFrmDataBG, "DlgMail_Inbox_FrmDataBG", kPnlMailListFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnOpenAll, "DlgMail_Inbox_BtnOpenAll", kPnlMailListFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnDelete, "DlgMail_Inbox_BtnDelete", kPnlMailListFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkCheckAll, "DlgMail_Inbox_ChkChooseAll", kPnlMailListFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnPagePrior, "DlgMail_Inbox_BtnPageUP", kPnlMailListFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnPageNext, "DlgMail_Inbox_BtnPageDown", kPnlMailListFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblPage, "DlgMail_Inbox_LblPage", kPnlMailListFile);

    CHUDRes& res = CHUDRes_Instance();
    // The layout's own styles are read from row 0 before anything is selected or filled. SelectRow
    // and ClearRows later put them back on every row, so the rows are expected to look alike in
    // the layout.
    rowSplit_ = m_ui.rows[0].background->GetSplitStyle();
    selectedSplit_ = res.GetSplitStyle(kSelectedSplit);
    pictureBG_ = m_ui.rows[0].picture->GetBGStyle();
    for (Row& r : m_ui.rows) {
        r.background->BindNativeEvent(this, HUDEvent::Click, &PnlMailList::OnRowClick);
        r.picture->BindNativeEvent(this, HUDEvent::Click, &PnlMailList::OnRowClick);
        // The texts lie over the row's background and take its clicks: a click on the title, the
        // sender, the time or the state opens the mail too.
        for (CHUDLabel* text : {r.title, r.sender, static_cast<CHUDLabel*>(r.timer), r.state})
            text->BindNativeEvent(this, HUDEvent::Click, &PnlMailList::OnRowClick);
        r.check->BindNativeEvent(this, HUDEvent::Checked, &PnlMailList::OnRowChecked);
    }
    m_ui.m_pChkCheckAll->BindNativeEvent(this, HUDEvent::Checked, &PnlMailList::OnCheckAll);
    m_ui.m_pBtnDelete->BindNativeEvent(this, HUDEvent::Click, &PnlMailList::OnDelete);
    m_ui.m_pBtnOpenAll->BindNativeEvent(this, HUDEvent::Click, &PnlMailList::OnOpenAll);
    m_ui.m_pBtnPagePrior->BindNativeEvent(this, HUDEvent::Click, &PnlMailList::OnPagePrior);
    m_ui.m_pBtnPageNext->BindNativeEvent(this, HUDEvent::Click, &PnlMailList::OnPageNext);
    return true;
}

// Reset puts the page back to 1 before Refresh chooses the rows, so a page number reached in the
// other box is not carried over.
void PnlMailList::SetBoxKind(int kind) {
    boxKind_ = kind;
    Reset();
    Refresh();
}

// Leaves keys_, the opened key and the waiting deletes as they are; the logout case of OnMessage
// clears those itself.
void PnlMailList::Reset() {
    if (m_ui.m_pBtnOpenAll) m_ui.m_pBtnOpenAll->Enable(1);
    SetPage(1);
    UpdatePageButtons();
    UpdateDeleteButton();
    ClearRows();
}

void PnlMailList::SetPage(int page) {
    page_ = page;
    if (m_ui.m_pLblPage) m_ui.m_pLblPage->SetCaption(platform::FormatWide(GetHUDString("IDS_PAGE_FMT"), page));
}

int PnlMailList::PageCount() const {
    if (!g_pDaoMail) return 0;
    const int n = boxKind_ == CDAOMail::kSystemBox ? g_pDaoMail->GetSystemMailCount() : g_pDaoMail->GetMailCount();
    // Rounds up, so a partly filled page counts: 17 mails give (17 + 7) / 8 = 3 pages. 45 mails
    // would give 6 and are held to kMaxPages, 5.
    const int pages = (n + kRows - 1) / kRows;
    return pages > kMaxPages ? kMaxPages : pages;
}

// These two enabled states are what keeps page_ in range, because the click handlers change it
// without a test of their own.
void PnlMailList::UpdatePageButtons() {
    if (!g_pDaoMail || !m_ui.m_pBtnPagePrior || !m_ui.m_pBtnPageNext) return;
    const int n = boxKind_ == CDAOMail::kSystemBox ? g_pDaoMail->GetSystemMailCount() : g_pDaoMail->GetMailCount();
    m_ui.m_pBtnPagePrior->Enable(page_ >= 2 ? 1 : 0);
    m_ui.m_pBtnPageNext->Enable(n > 0 && page_ < PageCount() ? 1 : 0);
}

// Worked out from the check boxes on each call; no count of checked rows is kept that could drift
// from what is shown.
void PnlMailList::UpdateDeleteButton() {
    if (!m_ui.m_pBtnDelete) return;
    bool any = false;
    for (const Row& r : m_ui.rows)
        if (r.check && r.check->GetCheck()) any = true;
    m_ui.m_pBtnDelete->Enable(any ? 1 : 0);
}

// Keeps keys and not the record pointers, so a record that is removed later leaves no dangling
// pointer here. The order of GetMailList becomes the order of the rows and of OpenNextMail.
void PnlMailList::ReloadKeys() {
    keys_.clear();
    if (!g_pDaoMail) return;
    std::vector<MailRecord*> mails;
    g_pDaoMail->GetMailList(mails, boxKind_);
    for (const MailRecord* mail : mails) keys_.push_back(mail->key);
}

// Uses g_pDaoMail without a test; Refresh, its caller, has made sure that it is not null.
std::vector<MailRecord*> PnlMailList::PageMails() const {
    std::vector<MailRecord*> page;
    int index = 0;
    for (const std::string& key : keys_) {
        MailRecord* mail = g_pDaoMail->FindMail(key);
        if (!mail) continue; // a mail removed in between takes no place
        // The index counts just the mails still found, so later ones move up to fill gaps. Page 2
        // takes indices 8 to 15.
        if (index >= (page_ - 1) * kRows && index < page_ * kRows) page.push_back(mail);
        ++index;
    }
    return page;
}

// Redraws the page from keys_ without reloading them. After a delete that is enough, since
// PageMails skips keys whose mail is no longer found.
void PnlMailList::Refresh() {
    ClearRows();
    if (!g_pDaoMail || !m_ui.m_pBtnOpenAll) return;
    m_ui.m_pBtnOpenAll->Enable(1);
    // With no keys there is nothing to open, so the rows stay cleared and open-all is disabled.
    if (keys_.empty()) {
        m_ui.m_pBtnOpenAll->Enable(0);
        return;
    }
    std::vector<MailRecord*> mails = PageMails();
    // Removed mails can leave the current page empty. If page 3 held just the 17th mail and that
    // is deleted, this steps back to page 2 with the remaining mails 9 to 16. Page 1 is shown even
    // when empty.
    while (mails.empty() && page_ >= 2) {
        SetPage(page_ - 1);
        mails = PageMails();
    }
    for (int r = 0; r < static_cast<int>(mails.size()) && r < kRows; ++r) {
        // ClearRows has given the rows their plain style, so the opened mail is marked again if it
        // is on this page.
        if (mails[r]->key == openedKey_) SelectRow(r);
        FillRow(r, *mails[r]);
    }
    // Needed after the loop above, which may have changed page_.
    UpdatePageButtons();
}

void PnlMailList::ClearRows() {
    if (m_ui.m_pChkCheckAll) m_ui.m_pChkCheckAll->SetCheck(0);
    for (Row& r : m_ui.rows) {
        // The picture stands for the whole row: null means that the layout is not loaded yet.
        if (!r.picture) continue;
        r.picture->Show(0);
        r.picture->SetBGStyle(pictureBG_);
        // Without this the row would still answer GetRowKey with the mail it showed before, and
        // open-all's answer would enable it again.
        r.picture->GetPropDynamic().SetString(kKeyProperty, "");
        r.picture->Enable(0);
        r.background->Enable(0);
        r.background->SetSplitStyle(rowSplit_);
        for (CHUDLabel* label : {r.title, r.sender, static_cast<CHUDLabel*>(r.timer), r.state})
            label->SetCaption(CHUDString());
        // FindRowByKey takes an enabled check box as the sign of a filled row, so an emptied row
        // must have it disabled.
        r.check->Enable(0);
        r.check->SetCheck(0);
        r.timer->Show(0);
    }
}

// Fills one row from its record and makes it clickable. It leaves the split style and the check
// mark alone, so RefreshRow can call it on a shown row without losing the selection or the
// player's check.
void PnlMailList::FillRow(int row, const MailRecord& mail) {
    if (row < 0 || row >= kRows || !m_ui.rows[row].picture) return;
    Row& r = m_ui.rows[row];
    CHUDRes& res = CHUDRes_Instance();
    const bool system = mail.senderKind == MailRecord::kSystem;
    r.sender->SetCaption(system ? GetHUDString("IDS_DLGMAIL_INBOXITEM_SENDER_SYS") : platform::Utf8ToWide(mail.senderName));
    r.title->SetCaption(GetHUDString("IDS_DLGMAIL_INBOXITEM_LBLTITLE") + MailTitleForDisplay(mail.title, mail.senderKind));
    // Colours: the sender by its kind, the title its own; a read mail greys both.
    const bool read = mail.state == MailRecord::kRead;
    r.sender->SetColorStyle(res.GetColorStyle(read ? kColourRead : system ? kColourSystem : kColourPlayer));
    r.title->SetColorStyle(res.GetColorStyle(read ? kColourRead : kColourTitle));
    // Bit 0 wins over bit 1: flags of 3 show kIconBit0, flags of 2 show kIconBit1, and with
    // neither bit set the plain icon is used.
    const int icon = (mail.flags & 1) ? kIconBit0 : (mail.flags & 2) ? kIconBit1 : kIconPlain;
    r.picture->SetBGStyle(res.GetBGStyle(icon));
    r.picture->GetPropDynamic().SetString(kKeyProperty, mail.key);
    r.timer->SetCaption(CHUDString());
    r.timer->SetUnitCount(1);
    r.timer->SetTime(static_cast<std::uint32_t>(mail.GetRemainingSeconds()));
    r.timer->Show(1);
    // A state other than these three leaves the caption empty.
    const char* stateKey = mail.state == MailRecord::kUnread  ? "IDS_DLGMAILOPEN_NOREAD"
                           : mail.state == MailRecord::kRead  ? "IDS_DLGMAILOPEN_READ"
                           : mail.state == MailRecord::kUnpaid ? "IDS_DLGMAILOPEN_PAY"
                                                               : nullptr;
    r.state->SetCaption(stateKey ? GetHUDString(stateKey) : CHUDString());
    r.picture->Show(1);
    r.picture->Enable(1);
    // The unpaid hint comes before the system one, so an unpaid mail gets it whatever its sender.
    const char* hint = mail.state == MailRecord::kUnpaid ? "IDS_DLGMAIL_INBOXITEM_HINT_PAYMAIL"
                       : system                         ? "IDS_DLGMAIL_INBOXITEM_HINT_SYS"
                                                        : "IDS_DLGMAIL_INBOXITEM_HINT_NORMAL";
    r.background->SetTips(GetHUDString(hint));
    r.background->Enable(1);
    r.check->Enable(1);
}

// Sets the style on all rows, which takes the mark off the row selected before. An index that
// matches no row clears the selection.
void PnlMailList::SelectRow(int row) {
    for (int i = 0; i < kRows; ++i)
        if (m_ui.rows[i].background)
            m_ui.rows[i].background->SetSplitStyle(i == row ? selectedSplit_ : rowSplit_);
}

// Gives an empty string for a row out of range, not yet bound or without a mail. Callers use that
// as their test for an empty row.
std::string PnlMailList::GetRowKey(int row) const {
    std::string key;
    if (row >= 0 && row < kRows && m_ui.rows[row].picture)
        m_ui.rows[row].picture->GetPropDynamic().GetString(kKeyProperty, key);
    return key;
}

// Looks at the check box and not the background, because EnableMailRows greys the background while
// open-all is waiting. A shown mail is therefore still found during that time.
int PnlMailList::FindRowByKey(const std::string& key) const {
    for (int i = 0; i < kRows; ++i)
        if (m_ui.rows[i].check && m_ui.rows[i].check->IsEnable() && GetRowKey(i) == key) return i;
    return -1;
}

void PnlMailList::RefreshRow(const std::string& key) {
    const int row = FindRowByKey(key);
    if (row < 0 || !g_pDaoMail) return;
    if (const MailRecord* mail = g_pDaoMail->FindMail(key)) FillRow(row, *mail);
}

// The mail need not be on the current page: the viewer opens it either way, and the selection
// moves just when a row shows it.
void PnlMailList::OpenMail(const std::string& key) {
    const int row = FindRowByKey(key);
    if (row >= 0) SelectRow(row);
    if (g_pDlgMailViewer) g_pDlgMailViewer->Open(key);
    openedKey_ = key;
    nextKey_.clear();
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) {
            // The follower comes from the whole list, so it can lie on the next page. After the
            // last mail nextKey_ stays empty and OpenNextMail does nothing.
            if (i + 1 < keys_.size()) nextKey_ = keys_[i + 1];
            break;
        }
}

void PnlMailList::OpenNextMail() {
    // Passes a copy: OpenMail takes its key by reference and clears nextKey_ before it searches
    // keys_, so nextKey_ itself would be empty by then.
    if (!nextKey_.empty()) OpenMail(std::string(nextKey_));
}

// Finds the row by comparing the sender with each control of each row. Unbound controls are passed
// over, so a null sender matches nothing.
int PnlMailList::RowOfSender(const CHUDEventArgs* args) const {
    if (!args) return -1;
    for (int i = 0; i < kRows; ++i)
        for (const CHUDWindow* part : {static_cast<const CHUDWindow*>(m_ui.rows[i].background),
                                       static_cast<const CHUDWindow*>(m_ui.rows[i].picture),
                                       static_cast<const CHUDWindow*>(m_ui.rows[i].title),
                                       static_cast<const CHUDWindow*>(m_ui.rows[i].sender),
                                       static_cast<const CHUDWindow*>(m_ui.rows[i].timer),
                                       static_cast<const CHUDWindow*>(m_ui.rows[i].state),
                                       static_cast<const CHUDWindow*>(m_ui.rows[i].check)})
            if (part && args->sender == part) return i;
    return -1;
}

void PnlMailList::OnRowClick(CHUDEventArgs* args) {
    const int row = RowOfSender(args);
    // A row waiting for open-all's answer (its background greyed) opens nothing, by its texts neither.
    if (row < 0 || !m_ui.rows[row].background->IsEnable()) return;
    const std::string key = GetRowKey(row);
    if (!key.empty()) OpenMail(key);
}

void PnlMailList::OnRowChecked(CHUDEventArgs*) {
    UpdateDeleteButton();
}

void PnlMailList::OnCheckAll(CHUDEventArgs*) {
    const int all = m_ui.m_pChkCheckAll ? m_ui.m_pChkCheckAll->GetCheck() : 0;
    // Rows without a mail have their check box disabled and are kept unchecked, so they do not
    // enable the delete button.
    for (Row& r : m_ui.rows)
        if (r.check) r.check->SetCheck(r.check->IsEnable() ? all : 0);
    UpdateDeleteButton();
}

// Collects the keys before sending, because the Refresh after a successful answer clears the check
// marks. With A, B and C checked, A is sent now, and ContinueDelete sends B when A is answered and
// C when B is.
void PnlMailList::DeleteChecked() {
    pendingDeletes_.clear();
    for (int i = 0; i < kRows; ++i) {
        if (!m_ui.rows[i].check || !m_ui.rows[i].check->GetCheck()) continue;
        std::string key = GetRowKey(i);
        if (!key.empty()) pendingDeletes_.push_back(std::move(key));
    }
    if (!pendingDeletes_.empty()) SendMailOperation(mailop::kDelete, pendingDeletes_.front(), 0);
}

void PnlMailList::OnDelete(CHUDEventArgs*) {
    if (!HUDAskConsent(GetHUDString("IDS_DLGMAIL_INBOXITEM_DEL_PROMPT"), CHUDString(),
                       CHUDMessageBox::kOK | CHUDMessageBox::kCancel))
        return;
    DeleteChecked();
}

void PnlMailList::ContinueDelete(const std::string& key) {
    // Only the answer to one of this list's deletes moves them on; a delete from the viewer is not ours.
    const auto it = std::find(pendingDeletes_.begin(), pendingDeletes_.end(), key);
    if (it == pendingDeletes_.end()) return;
    pendingDeletes_.erase(it);
    if (!pendingDeletes_.empty()) SendMailOperation(mailop::kDelete, pendingDeletes_.front(), 0);
}

void PnlMailList::EnableMailRows(bool enable) {
    for (int i = 0; i < kRows; ++i) {
        // Rows without a mail must stay disabled when open-all's answer enables the others.
        if (GetRowKey(i).empty()) continue;
        m_ui.rows[i].picture->Enable(enable ? 1 : 0);
        m_ui.rows[i].background->Enable(enable ? 1 : 0);
    }
    if (m_ui.m_pBtnOpenAll) m_ui.m_pBtnOpenAll->Enable(enable ? 1 : 0);
}

void PnlMailList::OpenAll() {
    SendMailOperation(mailop::kOpenAll, std::string(),
                      boxKind_ == CDAOMail::kSystemBox ? kOpenAllSystem : kOpenAllPlayer);
    // Until the answer nothing of this box can be opened.
    EnableMailRows(false);
}

void PnlMailList::OnOpenAll(CHUDEventArgs*) {
    OpenAll();
}

// Page 1 is the lower limit because UpdatePageButtons disables this button there. The call before
// Refresh matters when there are no keys, as Refresh then returns before updating the buttons.
void PnlMailList::OnPagePrior(CHUDEventArgs*) {
    SetPage(page_ - 1);
    UpdatePageButtons();
    Refresh();
}

void PnlMailList::OnPageNext(CHUDEventArgs*) {
    SetPage(page_ + 1);
    UpdatePageButtons();
    Refresh();
}

void PnlMailList::OnOperateResponse(std::uint32_t op, std::uint32_t result, const std::string& key) {
    switch (op) {
    case mailop::kDelete:
        // Every answer moves the deletes on, a failed one too.
        ContinueDelete(key);
        if (result == mailop::kSuccess) Refresh();
        break;
    case mailop::kReturn:
        if (result == mailop::kSuccess) Refresh();
        break;
    case mailop::kOpenAll:
        // Undoes what OpenAll disabled, whatever the result was; otherwise a refused request would
        // leave the box locked.
        EnableMailRows(true);
        break;
    default:
        break;
    }
}

// Returns 1 for a message it has dealt with, also when the content was refused, and 0 for an
// unknown one or an operation answer without a reader.
int PnlMailList::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgLogout:
        Reset();
        keys_.clear();
        openedKey_.clear();
        nextKey_.clear();
        pendingDeletes_.clear();
        return 1;
    case kMsgListAdd:
        // A mail the data layer could not read whole brings no sound and no new key.
        if (RefuseCutIntake(messageId, "PnlMailList")) return 1;
        if (ZorSoundSampleMgr* sounds = ZorSoundSampleMgr::Instance())
            sounds->PlaySound(kNewMailSound, 0, sounds->GetDefaultVolume(), 0);
        // The keys have to be reloaded first, since Refresh shows nothing that is not in keys_.
        ReloadKeys();
        Refresh();
        return 1;
    case kMsgListInit:
        // A list the data layer could not read whole left the boxes as they were.
        if (RefuseCutIntake(messageId, "PnlMailList")) return 1;
        ReloadKeys();
        Refresh();
        return 1;
    case kMsgOperateResponse: {
        if (!reader) return 0;
        std::uint32_t op = 0, result = 0;
        std::string key;
        // An answer that cannot be read is dropped here, so no delete moves on and no row changes
        // because of it.
        if (CDAOMail::ReadOperation(*reader, op, result, key)) OnOperateResponse(op, result, key);
        return 1;
    }
    default:
        return 0;
    }
}
