/*
 * Shows one mail and turns the player's clicks into operations on it. Open sends the request and
 * fills the header from the list record; body, money and attachments follow when the detail
 * message arrives and OnMailDetail reads them from the mail data object. Operation clicks only
 * send a request, and OnOperateResponse changes the form when the answer comes. key_ names the
 * mail shown, state_ and senderKind_ are copies made at opening, and paid_ records a payment
 * confirmed since then. The slot objects point into the mail records, so the slots must be emptied
 * when those records go.
 */
#include "GuiInterfaces/mail/DlgMailViewer.h"

#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/mail/DlgMailBox.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDAOMail.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCommon.h"
#include "game/common/utlCurrency.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "game/mail/MailRequests.h"
#include "game/mail/MailTitle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDMultilineEditBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

DlgMailViewer* g_pDlgMailViewer = nullptr;

namespace {

constexpr const char* kDlgMailViewerFile = "DlgMailViewer";
// The background styles ShowHeader puts on the sender picture, for system mail and for the other
// kinds.
constexpr int kSystemPicture = 2192;
constexpr int kPlayerPicture = 2191;
// The constructor and destructor both walk this list, so a subscription made is also undone. An id
// added here needs its own case in OnMessage, which otherwise returns 0 for it.
constexpr std::uint32_t kDlgMailViewerMessages[] = {DlgMailViewer::kMsgDetail, DlgMailViewer::kMsgOperate,
                                       DlgMailViewer::kMsgTrumpInfo, DlgMailViewer::kMsgPartnerInfo,
                                       DlgMailViewer::kMsgLogout};

// The body's two-character "\n" pairs as line breaks.
std::wstring BodyText(const std::string& utf8) {
    std::wstring text = platform::Utf8ToWide(utf8);
    // The search resumes one past the break just written, because two characters shrank to one:
    // the four characters a, backslash, n, b become three, and the search goes on at b.
    for (std::size_t at = text.find(L"\\n"); at != std::wstring::npos; at = text.find(L"\\n", at + 1))
        text.replace(at, 2, L"\n");
    return text;
}

// key names a string table format that receives the amount as text. The record's currencyType
// decides how the amount is written, so price and currency come from the same detail.
CHUDString Money(const MailDetailRecord& detail, const char* key) {
    CHUDString amount;
    FormatCurrencyCached(amount, detail.currencyType, detail.money, 0);
    return platform::FormatWide(GetHUDString(key), amount);
}

// Gives null for a null slot, an empty slot and an object of another type, so callers can walk the
// slots before the controls are bound.
const ItemSlotObject* ItemObject(const HUDSlot* slot) {
    return slot ? dynamic_cast<const ItemSlotObject*>(slot->GetObject()) : nullptr;
}

} // namespace

DlgMailViewer::DlgMailViewer() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMailViewer = this;
    // Messages can arrive from here on, even before OnInitDialog has bound the controls, so code
    // reached from OnMessage has to test control pointers before using them.
    for (std::uint32_t id : kDlgMailViewerMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgMailViewer::OnMessage));
}

DlgMailViewer::~DlgMailViewer() {
    // The handlers are bound to this object, so they are removed before it goes.
    for (std::uint32_t id : kDlgMailViewerMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The test leaves the pointer alone when a newer instance has taken it over.
    if (g_pDlgMailViewer == this) g_pDlgMailViewer = nullptr;
}

int DlgMailViewer::OnInitDialog() {
    if (!LoadControlArray(this, reinterpret_cast<CHUDWindow**>(m_ui.m_pSlots), "DlgMail_Open_Slot%d", 0, kSlots - 1))
        return 0;
    // The loops below and ClearSlot use the slots without a test, so one missing control fails the
    // load.
    for (HUDSlot* slot : m_ui.m_pSlots)
        if (!slot) return 0;
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_ui.m_pFrm, "DlgMail_Open_Frm", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_ui.m_pFrmTextBG, "DlgMail_Open_FrmTextBG", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicType, "DlgMail_Open_SlotFrom", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblFrom, "DlgMail_Open_LblFrom", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblTitle, "DlgMail_Open_LblTitle", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_ui.m_pFrmAnnexBG, "DlgMail_Open_FrmAnnexBG", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_ui.m_pFrmBtnPayGetArea, "DlgMail_Open_FrmBtnPayGetArea", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicBtnPay2GetBG, "DlgMail_Open_PicBtnPay2GetBG", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnPay4Get, "DlgMail_Open_BtnPay2Get", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnTakeMoney, "DlgMail_Open_BtnTakeMoney", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblPay, "DlgMail_Open_LblPay", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblPayInfo, "DlgMail_Open_LblPayInfo", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnReply, "DlgMail_Open_BtnReply", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnRTS, "DlgMail_Open_BtnUntread", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnDelete, "DlgMail_Open_BtnDelete", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgMail_Open_BtnHelp", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgMail_Open_BtnClose", kDlgMailViewerFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDMultilineEditBox, m_ui.m_pEdtSubject, "DlgMail_Open_EdtSubject", kDlgMailViewerFile);

    for (HUDSlot* slot : m_ui.m_pSlots) {
        slot->slotTag = kContainerCode;
        // An attachment is taken by a click and the server's answer, not by dragging it out.
        slot->SetDraggable(0);
        slot->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgMailViewer::OnAttachmentClick);
    }
    m_ui.m_pBtnPay4Get->BindNativeEvent(this, HUDEvent::Click, &DlgMailViewer::OnPayButton);
    m_ui.m_pBtnTakeMoney->BindNativeEvent(this, HUDEvent::Click, &DlgMailViewer::OnTakeMoney);
    m_ui.m_pBtnReply->BindNativeEvent(this, HUDEvent::Click, &DlgMailViewer::OnReplyButton);
    m_ui.m_pBtnRTS->BindNativeEvent(this, HUDEvent::Click, &DlgMailViewer::OnReturn);
    m_ui.m_pBtnDelete->BindNativeEvent(this, HUDEvent::Click, &DlgMailViewer::OnDeleteButton);
    m_ui.m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgMailViewer::OnHelp);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgMailViewer::OnClose);
    // Comes last, since it uses the labels, buttons, edit box and slots bound above.
    Clear();
    return 1;
}

void DlgMailViewer::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

// slot must be 0 to 6 and its control bound; neither is tested here. The slot is disabled as it
// loses its object, and ShowAttachments enables it again.
void DlgMailViewer::ClearSlot(int slot) {
    m_ui.m_pSlots[slot]->SetObject(nullptr);
    m_ui.m_pSlots[slot]->Enable(0);
}

// Empties the form but leaves key_, state_, senderKind_ and paid_ alone, so Open can set the key
// before calling it. A null m_pLblFrom means the controls are not bound yet, and the call does
// nothing. Both money buttons are hidden here and come back through OnMailDetail.
void DlgMailViewer::Clear() {
    if (!m_ui.m_pLblFrom) return;
    m_ui.m_pLblFrom->SetCaption(CHUDString());
    m_ui.m_pLblTitle->SetCaption(CHUDString());
    m_ui.m_pBtnPay4Get->Show(0);
    m_ui.m_pBtnTakeMoney->Show(0);
    m_ui.m_pEdtSubject->SetText(CHUDString());
    m_ui.m_pLblPay->SetCaption(CHUDString());
    for (int i = 0; i < kSlots; ++i) ClearSlot(i);
}

void DlgMailViewer::Open(const std::string& key) {
    SendMailOperation(mailop::kOpen, key, 0);
    key_ = key;
    // The flag belongs to the mail opened before. It must be down before UpdateButtons reads it,
    // or an unpaid mail would count as paid.
    paid_ = false;
    Clear();
    ShowHeader();
    // Follows ShowHeader, which sets the state_ and senderKind_ that decide the buttons.
    UpdateButtons();
    // Read before Show, after which it could no longer tell a reopened viewer from one that was
    // already standing.
    const bool shown = IsVisible();
    Show(1);
    // Another mail from the box while the viewer stands: the click on the box's row took the keys and the
    // front, and the viewer takes them back, so that Escape closes it before the box under it.
    if (shown) Activate();
}

// Works from the list record, which is there before the detail arrives. If the mail is not listed,
// the sender and title stay as Clear left them.
void DlgMailViewer::ShowHeader() {
    const MailRecord* mail = g_pDaoMail ? g_pDaoMail->FindMail(key_) : nullptr;
    if (!mail || !m_ui.m_pLblFrom) return;
    const bool system = mail->senderKind == MailRecord::kSystem;
    m_ui.m_pLblFrom->SetCaption(system ? GetHUDString("IDS_DLGMAILOPEN_SENDER_SYS")
                                       : platform::FormatWide(GetHUDString("IDS_DLGMAILOPEN_SENDER"),
                                                              platform::Utf8ToWide(mail->senderName)));
    m_ui.m_pLblTitle->SetCaption(GetHUDString("IDS_DLGMAILOPEN_SENDER_TITLE") +
                                 MailTitleForDisplay(mail->title, mail->senderKind));
    m_ui.m_pPicType->SetBGStyle(CHUDRes_Instance().GetBGStyle(system ? kSystemPicture : kPlayerPicture));
    // The buttons, the greying and the click on a slot use these copies, not the record. A payment
    // confirmed later sets paid_ and leaves state_ as it is, so those places test both.
    state_ = mail->state;
    senderKind_ = mail->senderKind;
}

void DlgMailViewer::UpdateButtons() {
    if (!m_ui.m_pBtnReply) return;
    m_ui.m_pBtnReply->Enable(senderKind_ != MailRecord::kSystem ? 1 : 0);
    // Returning needs a player's mail that has not come back already. An ordinary unpaid mail thus
    // has reply and return enabled and delete disabled, and delete joins them once paid_ is set. A
    // returned unpaid mail has reply and delete but no return.
    m_ui.m_pBtnRTS->Enable(senderKind_ != MailRecord::kSystem && senderKind_ != MailRecord::kReturned ? 1 : 0);
    // An unpaid mail cannot be deleted, unless it came back to its sender.
    const bool unpaid = state_ == MailRecord::kUnpaid && !paid_;
    m_ui.m_pBtnDelete->Enable(unpaid && senderKind_ != MailRecord::kReturned ? 0 : 1);
}

// The fields are blanked before the checks, so a detail that comes after the mail has left the
// list leaves them empty instead of showing older text.
void DlgMailViewer::OnMailDetail() {
    if (!m_ui.m_pLblPay) return;
    m_ui.m_pEdtSubject->SetText(CHUDString());
    m_ui.m_pLblPay->SetCaption(CHUDString());
    for (int i = 0; i < kSlots; ++i) ClearSlot(i);
    // The detail is shown as it is: it belongs to the mail whose detail arrived last.
    const MailDetailRecord* detail = g_pDaoMail ? g_pDaoMail->GetCurrentMail() : nullptr;
    if (!g_pDaoMail || !g_pDaoMail->FindMail(key_) || !detail) return;
    m_ui.m_pEdtSubject->SetText(BodyText(detail->body));
    // Zero money shows neither button. With money 500 and an unpaid state the pay button and the
    // price line appear; in another state it is the take button and the line about enclosed money.
    if (detail->money != 0) {
        const bool unpaid = state_ == MailRecord::kUnpaid;
        (unpaid ? m_ui.m_pBtnPay4Get : m_ui.m_pBtnTakeMoney)->Show(1);
        m_ui.m_pLblPay->SetCaption(
            Money(*detail, unpaid ? "IDS_DLGMAILOPEN_NEEDPAY_MONEY_FMT" : "IDS_DLGMAILOPEN_HAVE_MONEY_FMT"));
        // The label may still be hidden: the answers to paying and to taking money hide it, and
        // Clear only empties its caption.
        m_ui.m_pLblPay->Show(1);
    }
    ShowAttachments();
}

void DlgMailViewer::ShowAttachments() {
    const MailDetailRecord* detail = g_pDaoMail ? g_pDaoMail->GetCurrentMail() : nullptr;
    if (!detail) return;
    for (const ItemInstanceRecord& item : detail->attachments) {
        // The record's slot number indexes an array of seven, so 7 and above are passed over.
        if (item.slot >= kSlots) continue;
        const TrumpRecord* trump = g_pTrumpSpec ? g_pTrumpSpec->FindTrump(item.guid) : nullptr;
        // The partner is looked up only when there is no trump record, so a trump wins; with
        // neither, the slot gets a plain item object. Each object is built on a pointer to the
        // item record, not on a copy made here.
        const PartnerRecord* partner = !trump && g_pDaoFellow ? g_pDaoFellow->FindFellowByItem(item.guid) : nullptr;
        ItemSlotObject* object = trump     ? MakeTrumpSlotObject(&item, trump)
                                 : partner ? MakeItemEntrySlotObject(partner, &item)
                                           : MakeItemSlotObject(&item, 2);
        HUDSlot* slot = m_ui.m_pSlots[item.slot];
        slot->Enable(1);
        slot->SetObject(object);
        UpdateItemSlotUsable(slot, &item);
        // A greyed slot still reacts: a click on it leads to Pay through ClickAttachment.
        if (state_ == MailRecord::kUnpaid && !paid_) slot->SetObjectFlags(kGreyFlag);
    }
}

// The trump or partner record of an attachment can arrive after the detail, when the slot already
// holds a plain item object. This builds a fuller object from the same item record and puts it in
// the slot. An object that already has its record is kept, and so is one whose record is still not
// found.
void DlgMailViewer::UpdateLateRecords(bool trumps) {
    for (HUDSlot* slot : m_ui.m_pSlots) {
        const ItemSlotObject* object = ItemObject(slot);
        const ItemInstanceRecord* item = object ? object->GetItemRecord() : nullptr;
        if (!item) continue;
        ItemSlotObject* replacement = nullptr;
        if (trumps && !object->GetTrump()) {
            if (const TrumpRecord* trump = g_pTrumpSpec ? g_pTrumpSpec->FindTrump(item->guid) : nullptr)
                replacement = MakeTrumpSlotObject(item, trump);
        } else if (!trumps && !object->GetFellow()) {
            if (const PartnerRecord* partner = g_pDaoFellow ? g_pDaoFellow->FindFellowByItem(item->guid) : nullptr)
                replacement = MakeItemEntrySlotObject(partner, item);
        }
        if (!replacement) continue;
        slot->SetObject(replacement);
        // The grey flag was set for the object just replaced, so it is set again for the new one.
        if (state_ == MailRecord::kUnpaid && !paid_) slot->SetObjectFlags(kGreyFlag);
    }
}

// Gives -1 for a null event or a sender that is not a slot, which ClickAttachment refuses.
int DlgMailViewer::SlotOfSender(const CHUDEventArgs* args) const {
    if (!args) return -1;
    for (int i = 0; i < kSlots; ++i)
        if (args->sender == m_ui.m_pSlots[i]) return i;
    return -1;
}

void DlgMailViewer::OnAttachmentClick(CHUDEventArgs* args) {
    ClickAttachment(SlotOfSender(args));
}

void DlgMailViewer::ClickAttachment(int slot) {
    if (slot < 0 || slot >= kSlots || !m_ui.m_pSlots[slot]->GetObject()) return;
    if (state_ == MailRecord::kUnpaid && !paid_)
        Pay();
    else
        TakeAttachment(slot);
}

// Can be called without ClickAttachment, so it tests the payment state itself, on the current list
// record and not on the copy in state_.
void DlgMailViewer::TakeAttachment(int slot) {
    const MailRecord* mail = g_pDaoMail ? g_pDaoMail->FindMail(key_) : nullptr;
    if (!mail) return;
    if (mail->state == MailRecord::kUnpaid) {
        HUDMessageBox(GetHUDString("IDS_DLGMAILOPEN_UNPAID_PROMPT"), CHUDString(), CHUDMessageBox::kOK);
        return;
    }
    // The request carries a mask with one bit per slot: slot 0 sends 1, slot 2 sends 4, slot 6
    // sends 64. The slot keeps its object until the answer comes.
    SendMailOperation(mailop::kTakeAttachment, key_, 1u << slot);
}

void DlgMailViewer::Pay() {
    const MailRecord* mail = g_pDaoMail ? g_pDaoMail->FindMail(key_) : nullptr;
    const MailDetailRecord* detail = g_pDaoMail ? g_pDaoMail->GetCurrentMail() : nullptr;
    if (!mail || mail->state != MailRecord::kUnpaid || !detail) return;
    // The question names the price; it runs frames, in which the server may send the mail again (asking
    // more), take it off the list or log the character out. Only the price asked about is paid, for the
    // mail asked about.
    const std::string key = key_;
    // Values are copied, since the records behind mail and detail may be replaced or freed while
    // the question is up.
    const std::string detailKey = detail->key;
    const std::uint8_t currency = detail->currencyType;
    const std::uint32_t price = detail->money;
    if (!HUDAskConsent(Money(*detail, "IDS_DLGMAILOPEN_WILLPAY_PROMPT"), CHUDString(),
                       CHUDMessageBox::kOK | CHUDMessageBox::kCancel))
        return;
    // Both records are looked up again instead of using the old pointers. If the player agreed to
    // 500 and the detail now says 800, the comparison fails and nothing is sent.
    mail = g_pDaoMail ? g_pDaoMail->FindMail(key) : nullptr;
    detail = g_pDaoMail ? g_pDaoMail->GetCurrentMail() : nullptr;
    if (!mail || mail->state != MailRecord::kUnpaid || !detail || detail->key != detailKey ||
        detail->currencyType != currency || detail->money != price) {
        platform::LogLine("mail: the mail or its price changed while the player was asked; not paid");
        return;
    }
    // Uses key, not key_, which may by now name another mail opened during the question.
    SendMailOperation(mailop::kPay, key, 0);
}

void DlgMailViewer::Delete() {
    if (key_.empty()) return;
    // Open may change key_ while the question is up; the copy keeps the consent tied to the mail
    // asked about.
    const std::string key = key_;
    if (!HUDAskConsent(GetHUDString("IDS_DLGMAIL_INBOXITEM_DEL_PROMPT"), CHUDString(),
                       CHUDMessageBox::kOK | CHUDMessageBox::kCancel))
        return;
    // Only a mail still listed (not taken away, no logout meanwhile) is deleted.
    if (!g_pDaoMail || !g_pDaoMail->FindMail(key)) {
        platform::LogLine("mail: the mail left the list while the player was asked; not deleted");
        return;
    }
    SendMailOperation(mailop::kDelete, key, 0);
}

// Hands the sender's name and the displayed title to the mail box. Nothing happens if the mail is
// no longer listed or the box does not exist.
void DlgMailViewer::Reply() {
    const MailRecord* mail = g_pDaoMail ? g_pDaoMail->FindMail(key_) : nullptr;
    if (mail && g_pDlgMailBox)
        g_pDlgMailBox->Reply(platform::Utf8ToWide(mail->senderName), MailTitleForDisplay(mail->title, mail->senderKind));
}

// With two attachments of the same template the lower slot wins.
HUDSlot* DlgMailViewer::FindAttachmentSlot(std::int32_t templateId) const {
    for (HUDSlot* slot : m_ui.m_pSlots) {
        const ItemSlotObject* object = ItemObject(slot);
        const ItemInstanceRecord* item = object ? object->GetItemRecord() : nullptr;
        if (item && item->templateId == templateId) return slot;
    }
    return nullptr;
}

void DlgMailViewer::OnPayButton(CHUDEventArgs*) {
    Pay();
}

void DlgMailViewer::OnTakeMoney(CHUDEventArgs*) {
    SendMailOperation(mailop::kTakeMoney, key_, 0);
}

// Sends without a question, unlike Delete; the form stays open until the server confirms.
void DlgMailViewer::OnReturn(CHUDEventArgs*) {
    if (!key_.empty()) SendMailOperation(mailop::kReturn, key_, 0);
}

void DlgMailViewer::OnDeleteButton(CHUDEventArgs*) {
    Delete();
}

void DlgMailViewer::OnReplyButton(CHUDEventArgs*) {
    Reply();
}

void DlgMailViewer::OnHelp(CHUDEventArgs*) {
    OnDialogHelp(this);
}

// Only hides: key_ and the contents stay, so an answer still on its way matches the open mail.
void DlgMailViewer::OnClose(CHUDEventArgs*) {
    Show(0);
}

// An answer may concern a mail other than the one now open. Opening and paying refresh that mail's
// list row in either case, while delete, return, pay and take money change the form only on
// success and when key equals key_.
void DlgMailViewer::OnOperateResponse(std::uint32_t op, std::uint32_t result, const std::string& key) {
    const bool ok = result == mailop::kSuccess;
    // The empty test keeps an answer with an empty key from matching while no mail has been
    // opened.
    const bool open = !key_.empty() && key == key_;
    switch (op) {
    case mailop::kOpen:
        if (ok && g_pDlgMailBox) g_pDlgMailBox->RefreshMailRow(key);
        break;
    case mailop::kDelete:
        if (ok && open) {
            // The mail's records are gone: no slot keeps pointing at them.
            Clear();
            Show(0);
            // Comes last, so that a mail it opens in this viewer is not cleared and hidden by the
            // two steps above.
            if (g_pDlgMailBox) g_pDlgMailBox->OpenNextAfter(key);
        }
        break;
    case mailop::kReturn:
        if (ok && open) {
            Clear();
            Show(0);
        }
        break;
    case mailop::kPay:
        if (!ok) break;
        if (g_pDlgMailBox) g_pDlgMailBox->RefreshMailRow(key);
        if (!open) break;
        // Set before UpdateButtons, which then enables delete although state_ still says unpaid.
        paid_ = true;
        for (HUDSlot* slot : m_ui.m_pSlots)
            if (slot && slot->GetObject()) slot->ClearObjectFlags(kGreyFlag);
        UpdateButtons();
        if (m_ui.m_pLblPay) m_ui.m_pLblPay->Show(0);
        if (m_ui.m_pBtnPay4Get) m_ui.m_pBtnPay4Get->Show(0);
        break;
    case mailop::kTakeAttachment:
        // The result is the mask of the slots taken.
        for (int i = 0; i < kSlots; ++i)
            if ((result & (1u << i)) && m_ui.m_pSlots[i]) ClearSlot(i);
        break;
    case mailop::kTakeMoney:
        if (ok && open) {
            if (m_ui.m_pLblPay) m_ui.m_pLblPay->Show(0);
            if (m_ui.m_pBtnTakeMoney) m_ui.m_pBtnTakeMoney->Show(0);
        }
        break;
    default:
        break;
    }
}

// Returns 1 for a message dealt with and 0 for an unknown id. The detail case takes nothing from
// the reader, as OnMailDetail uses the data layer's record.
int DlgMailViewer::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgDetail:
        OnMailDetail();
        return 1;
    case kMsgOperate: {
        if (!reader) return 0;
        std::uint32_t op = 0, result = 0;
        std::string key;
        // An answer that ReadOperation refuses leaves the form unchanged, yet counts as handled.
        if (CDAOMail::ReadOperation(*reader, op, result, key)) OnOperateResponse(op, result, key);
        return 1;
    }
    case kMsgTrumpInfo:
    case kMsgPartnerInfo:
        // [u32, u32] read whole, the record itself taken by the data layer: a cut notice changes nothing shown.
        if (!reader) return 1;
        reader->TakeBits(32);
        reader->TakeBits(32);
        if (RefuseCutMessage(*reader, messageId, "DlgMailViewer") || RefuseCutIntake(messageId, "DlgMailViewer"))
            return 1;
        UpdateLateRecords(messageId == kMsgTrumpInfo);
        return 1;
    case kMsgLogout:
        // Empties the slots so that they stop pointing at mail records; key_ and the dialog's
        // visibility are left as they are.
        Clear();
        return 1;
    default:
        return 0;
    }
}
