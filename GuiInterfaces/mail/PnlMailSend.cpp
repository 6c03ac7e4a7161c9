/*
 * Lets the player write a mail with items from the bag and either money to send or a price to ask,
 * and sends it to the server. Changes to the receiver, title, money, mode or attachments lead to
 * UpdateSendButton, whose result OnSend checks before SendMail builds the message. attachments_
 * and held_ share one index per slot: the bag slot, or -1 when free, and the item itself. The form
 * stays filled after sending until a success answer reaches OnMessage, which remembers the
 * receiver and calls ResetForm. Showing or hiding the panel empties the form too.
 */
#include "GuiInterfaces/mail/PnlMailSend.h"

#include <array>
#include <cwchar>
#include <limits>
#include <memory>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/utlCommon.h"
#include "game/common/utlCurrency.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "game/mail/MailRequests.h"
#include "game/screens/UIProfile.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDMultilineEditBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

PnlMailSend* g_pPnlMailSend = nullptr;

namespace {

constexpr const char* kPnlMailSendFile = "PnlMailSend";
constexpr std::int32_t kDefaultColour = -1;
// These three are the counter numbers handed to g_pMiscSpec: the currency of the postage, its base
// and the part added for each attachment.
constexpr std::int32_t kCounterCurrency = 4;
constexpr std::int32_t kCounterBase = 5;
constexpr std::int32_t kCounterPerAttachment = 6;
constexpr std::uint32_t kPnlMailSendMessages[] = {PnlMailSend::kMsgAccountLogin, PnlMailSend::kMsgLogout,
                                                  PnlMailSend::kMsgCurrency, PnlMailSend::kMsgOperate};

// A money box as a decimal number; false when it holds more than a 32-bit number.
bool Units(const CHUDEditBox* box, std::int32_t& out) {
    out = 0;
    // A missing or empty box counts as zero, so the player can leave boxes blank.
    if (!box || box->GetText().empty()) return true;
    // Text without leading digits gives 0. Too many digits make wcstoll return the largest long
    // long, so the range test refuses them as well: 2147483647 passes, 2147483648 does not.
    const long long value = std::wcstoll(box->GetText().c_str(), nullptr, 10);
    if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// The amount of three boxes; -1 when a box or the sum does not fit the 32-bit field of the message.
std::int64_t Amount(const CHUDEditBox* ding, const CHUDEditBox* liang, const CHUDEditBox* wen) {
    std::int32_t d = 0, l = 0, w = 0;
    if (!Units(ding, d) || !Units(liang, l) || !Units(wen, w)) return -1;
    // The sum is held in 64 bits so that it can be compared with the field's limit before it is
    // narrowed: 4294967295 is kept, 4294967296 becomes -1.
    const std::int64_t amount = MoneyFromUnits(d, l, w);
    return amount > std::numeric_limits<std::uint32_t>::max() ? -1 : amount;
}

std::string Utf8(const CHUDString& text) {
    return platform::WideToUtf8(text);
}

} // namespace

PnlMailSend::PnlMailSend(CHUDWindow* parent) : CHUDPanel(parent, -1, HUD_RECT()) {
    // -1 marks a free place, because 0 counts as a bag slot in the tests of this class.
    attachments_.fill(-1);
    g_pPnlMailSend = this;
    for (std::uint32_t id : kPnlMailSendMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlMailSend::OnMessage));
}

PnlMailSend::~PnlMailSend() {
    for (std::uint32_t id : kPnlMailSendMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Clears the pointer just when it still names this panel, so that a panel created later keeps
    // its own entry.
    if (g_pPnlMailSend == this) g_pPnlMailSend = nullptr;
}

bool PnlMailSend::OnLayoutLoaded() {
    if (!LoadControlArray(this, reinterpret_cast<CHUDWindow**>(m_ui.m_pSlots), "DlgMail_Outbox_Slot%d", 0, kSlots - 1))
        return false;
    // A missing slot fails the load, since the code below uses the slots without a test.
    for (HUDSlot* slot : m_ui.m_pSlots)
        if (!slot) return false;
    ZOR_BIND_PANEL_CONTROL(CHUDComboBox, m_ui.m_pCbbReciverName, "DlgMail_Outbox_CbbReciverName", kPnlMailSendFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblPostage, "DlgMail_Outbox_LblPostage", kPnlMailSendFile);
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_ui.m_pRadSendMoney, "DlgMail_Outbox_RadSendMoney", kPnlMailSendFile);
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_ui.m_pRadAskMoney, "DlgMail_Outbox_RadAskMoney", kPnlMailSendFile);
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, m_ui.m_pPicMoney, "DlgMail_Outbox_PicMoney", kPnlMailSendFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnSend, "DlgMail_Outbox_BtnSend", kPnlMailSendFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblCash, "DlgMail_Outbox_LblCash", kPnlMailSendFile);
    ZOR_BIND_PANEL_CONTROL(CHUDEditBox, m_ui.m_pEdtSendMoney_Ding, "DlgMail_Outbox_EdtSendMoney_Ding", kPnlMailSendFile);
    ZOR_BIND_PANEL_CONTROL(CHUDEditBox, m_ui.m_pEdtSendMoney_Liang, "DlgMail_Outbox_EdtSendMoney_Liang", kPnlMailSendFile);
    ZOR_BIND_PANEL_CONTROL(CHUDEditBox, m_ui.m_pEdtSendMoney_Wen, "DlgMail_Outbox_EdtSendMoney_Wen", kPnlMailSendFile);
    ZOR_BIND_PANEL_CONTROL(CHUDEditBox, m_ui.m_pEdtAskMoney_Ding, "DlgMail_Outbox_EdtAskMoney_Ding", kPnlMailSendFile);
    ZOR_BIND_PANEL_CONTROL(CHUDEditBox, m_ui.m_pEdtAskMoney_Liang, "DlgMail_Outbox_EdtAskMoney_Liang", kPnlMailSendFile);
    ZOR_BIND_PANEL_CONTROL(CHUDEditBox, m_ui.m_pEdtAskMoney_Wen, "DlgMail_Outbox_EdtAskMoney_Wen", kPnlMailSendFile);
    ZOR_BIND_PANEL_CONTROL(CHUDEditBox, m_ui.m_pEdtTitle, "DlgMail_Outbox_EdtTitle", kPnlMailSendFile);
    ZOR_BIND_PANEL_CONTROL(CHUDMultilineEditBox, m_ui.m_pEdtText, "DlgMail_Outbox_EdtText", kPnlMailSendFile);

    for (HUDSlot* slot : m_ui.m_pSlots) {
        slot->slotTag = kContainerCode;
        slot->SetDraggable(1);
        slot->BindNativeEvent(this, HUDSlot::kEventRightClick, &PnlMailSend::OnAttachmentRightClick);
    }
    m_ui.m_pRadSendMoney->BindNativeEvent(this, HUDEvent::Checked, &PnlMailSend::OnModeChanged);
    m_ui.m_pRadAskMoney->BindNativeEvent(this, HUDEvent::Checked, &PnlMailSend::OnModeChanged);
    m_ui.m_pBtnSend->BindNativeEvent(this, HUDEvent::Click, &PnlMailSend::OnSend);
    if (CHUDEditBox* edit = m_ui.m_pCbbReciverName->GetEdit())
        edit->BindNativeEvent(this, HUDEvent::TextChanged, &PnlMailSend::OnTextChanged);
    // The mail's text box is not in this list, because the send button does not depend on it: a
    // mail may go out without any text.
    for (CHUDEditBox* box : {m_ui.m_pEdtTitle, m_ui.m_pEdtSendMoney_Ding, m_ui.m_pEdtSendMoney_Liang,
                             m_ui.m_pEdtSendMoney_Wen, m_ui.m_pEdtAskMoney_Ding, m_ui.m_pEdtAskMoney_Liang,
                             m_ui.m_pEdtAskMoney_Wen})
        box->BindNativeEvent(this, HUDEvent::TextChanged, &PnlMailSend::OnTextChanged);
    // Comes last because ResetForm uses the controls bound above and tests just the send button.
    ResetForm();
    return true;
}

void PnlMailSend::OnShow() {
    CHUDPanel::OnShow();
    OnShowHide();
}

void PnlMailSend::OnHide() {
    CHUDPanel::OnHide();
    OnShowHide();
}

// The receiver is emptied here because ResetForm keeps it. It goes first, so that the
// UpdateSendButton at the end of ResetForm already sees the empty name. Hiding also gives the
// attached items' bag slots back through ClearAttachments.
void PnlMailSend::OnShowHide() {
    if (m_ui.m_pCbbReciverName) m_ui.m_pCbbReciverName->SetText(CHUDString());
    ResetForm();
}

int PnlMailSend::AttachmentCount() const {
    int n = 0;
    for (std::int32_t place : attachments_)
        if (place >= 0) ++n;
    return n;
}

std::int64_t PnlMailSend::SendAmount() const {
    return Amount(m_ui.m_pEdtSendMoney_Ding, m_ui.m_pEdtSendMoney_Liang, m_ui.m_pEdtSendMoney_Wen);
}

std::int64_t PnlMailSend::AskAmount() const {
    return Amount(m_ui.m_pEdtAskMoney_Ding, m_ui.m_pEdtAskMoney_Liang, m_ui.m_pEdtAskMoney_Wen);
}

// Decides whether the form can be sent. Receiver and title are needed in both modes; the mode then
// adds its own conditions.
void PnlMailSend::UpdateSendButton() {
    if (!m_ui.m_pBtnSend) return;
    bool ok = !m_ui.m_pCbbReciverName->GetText().empty() && !m_ui.m_pEdtTitle->GetText().empty();
    if (m_ui.m_pRadSendMoney->GetCheck()) {
        const std::int64_t amount = SendAmount();
        // -1 from SendAmount means that the amount does not fit the message. Zero is fine, as a
        // mail need not carry money, and is not checked against the purse.
        ok = ok && amount >= 0 && (amount == 0 || HasEnoughSilver(amount));
    }
    if (m_ui.m_pRadAskMoney->GetCheck()) {
        const std::int64_t price = AskAmount();
        // Asking for money needs a price above zero and something to sell: a price of 500 without
        // an attachment keeps the button disabled.
        ok = ok && price > 0 && AttachmentCount() > 0;
    }
    m_ui.m_pBtnSend->Enable(ok ? 1 : 0);
}

// Leaves the old caption standing when the currency counter cannot be read.
void PnlMailSend::ShowPostage(std::int64_t postage) {
    std::int32_t currency = 0;
    if (!m_ui.m_pLblPostage || !g_pMiscSpec || !g_pMiscSpec->GetCounter(kCounterCurrency, currency)) return;
    CHUDString text;
    FormatCurrency(text, currency, static_cast<std::int32_t>(postage), 0);
    m_ui.m_pLblPostage->SetCaption(platform::FormatWide(GetHUDString("IDS_DLGMAIL_LBLPOSTAGE"), text));
}

void PnlMailSend::UpdatePostage() {
    std::int32_t base = 0, perAttachment = 0;
    if (!g_pMiscSpec || !g_pMiscSpec->GetCounter(kCounterBase, base) ||
        !g_pMiscSpec->GetCounter(kCounterPerAttachment, perAttachment))
        return;
    // With a base of 10 and 5 for each attachment, three attachments would cost 10 + 3 * 5 = 25.
    // The product is formed in 64 bits, so large counters do not overflow it.
    ShowPostage(static_cast<std::int64_t>(base) + static_cast<std::int64_t>(AttachmentCount()) * perAttachment);
}

void PnlMailSend::ShowCash() {
    if (!m_ui.m_pLblCash) return;
    CHUDString text;
    FormatCurrency(text, kCurrencySilver, GetSilver(), 0);
    m_ui.m_pLblCash->SetCaption(text);
}

void PnlMailSend::EmptyMoneyBoxes() {
    for (CHUDEditBox* box : {m_ui.m_pEdtSendMoney_Ding, m_ui.m_pEdtSendMoney_Liang, m_ui.m_pEdtSendMoney_Wen,
                             m_ui.m_pEdtAskMoney_Ding, m_ui.m_pEdtAskMoney_Liang, m_ui.m_pEdtAskMoney_Wen})
        if (box) box->SetText(CHUDString());
}

// The price boxes accept input just in ask mode. The mode is read from the radio button, so the
// button has to be set before this is called.
void PnlMailSend::UpdateMoneyInputs() {
    if (!m_ui.m_pRadAskMoney) return;
    const int ask = m_ui.m_pRadAskMoney->GetCheck() ? 1 : 0;
    for (CHUDEditBox* box : {m_ui.m_pEdtAskMoney_Ding, m_ui.m_pEdtAskMoney_Liang, m_ui.m_pEdtAskMoney_Wen})
        box->Enable(ask);
    for (CHUDEditBox* box : {m_ui.m_pEdtSendMoney_Ding, m_ui.m_pEdtSendMoney_Liang, m_ui.m_pEdtSendMoney_Wen})
        box->SetText(CHUDString());
}

// Amounts typed for one mode are dropped on a switch, so they cannot be taken for the other
// mode's. The send button is updated last, when the boxes have their new content.
void PnlMailSend::OnModeChanged(CHUDEventArgs*) {
    EmptyMoneyBoxes();
    UpdateMoneyInputs();
    UpdateSendButton();
}

void PnlMailSend::OnTextChanged(CHUDEventArgs*) {
    UpdateSendButton();
}

// Puts the item of a bag slot into the first free place. Nothing on the form changes until the
// item has been found and accepted.
void PnlMailSend::AddAttachment(std::int32_t bagSlot) {
    int place = -1;
    // A place is free when it has no bag slot noted and its slot control, if bound, shows no
    // object.
    for (int i = 0; i < kSlots && place < 0; ++i)
        if (attachments_[i] < 0 && (!m_ui.m_pSlots[i] || !m_ui.m_pSlots[i]->GetObject())) place = i;
    if (place < 0 || !g_pItemDAO) return; // a full form ignores further items
    const ItemInstanceRecord* item = g_pItemDAO->GetItem(CItemDAO::kBag, bagSlot);
    if (!item) return;
    // Bound items and items with a time limit cannot be mailed. An item that is both gets the
    // message for bound ones.
    const char* refusal = (item->flags & ItemInstanceRecord::kFlagBound) ? "IDS_PNLMAIL_SEND_DROPREJECT_BIND"
                          : (item->timedFlag != 0 || item->timeLimit != 0) ? "IDS_PNLMAIL_SEND_DROPREJECT_TIME"
                                                                           : nullptr;
    if (refusal) {
        if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessage(GetHUDString(refusal), kDefaultColour);
        return;
    }
    // The bag slot is disabled as long as the item is on the form; RemoveAttachment enables it
    // again.
    if (g_pDlgPackage) g_pDlgPackage->DisableSlot(bagSlot);
    attachments_[place] = bagSlot;
    // Remembers the item itself beside its slot number, so SendMail can find it after it has moved
    // in the bag.
    held_[place] = HeldItem(item);
    if (HUDSlot* slot = m_ui.m_pSlots[place]) {
        slot->SetObject(MakeItemSlotObject(item, 1));
        UpdateItemSlotUsable(slot, item);
    }
    // The first item's name serves as a title if the player has typed none, which also meets the
    // send button's need for one.
    if (m_ui.m_pEdtTitle && m_ui.m_pEdtTitle->GetText().empty() && g_pDataTemplate)
        if (const ItemTemplate* t = g_pDataTemplate->GetItemTemplate(item->templateId))
            m_ui.m_pEdtTitle->SetText(platform::Utf8ToWide(t->name));
    UpdatePostage();
    UpdateSendButton();
}

// Does nothing for a free place or an index out of range, so ClearAttachments can call it for each
// slot. Postage and send button are left to the caller.
void PnlMailSend::RemoveAttachment(int place) {
    if (place < 0 || place >= kSlots || attachments_[place] < 0) return;
    // Has to run before the place is set to -1, since the bag slot's number is read from it.
    if (g_pDlgPackage) g_pDlgPackage->EnableSlot(attachments_[place]);
    attachments_[place] = -1;
    held_[place] = HeldItem();
    if (m_ui.m_pSlots[place]) m_ui.m_pSlots[place]->SetObject(nullptr);
}

void PnlMailSend::OnAttachmentRightClick(CHUDEventArgs* args) {
    // Compares the sender with each slot; a click on an empty slot falls through RemoveAttachment
    // without effect.
    for (int i = 0; i < kSlots; ++i)
        if (args && args->sender == m_ui.m_pSlots[i]) RemoveAttachment(i);
    UpdatePostage();
    UpdateSendButton();
}

// With nothing attached the postage is the base alone. The send button is not updated here;
// ResetForm does that when it has finished.
void PnlMailSend::ClearAttachments() {
    for (int i = 0; i < kSlots; ++i) RemoveAttachment(i);
    std::int32_t base = 0;
    if (g_pMiscSpec && g_pMiscSpec->GetCounter(kCounterBase, base)) ShowPostage(base);
}

void PnlMailSend::SetReply(const std::wstring& receiver, const std::wstring& title) {
    // Shown first, because OnShow empties the form and would wipe the receiver and title set
    // below.
    Show(1);
    if (m_ui.m_pCbbReciverName) {
        m_ui.m_pCbbReciverName->SetText(receiver);
        // A reply goes to the mail's sender, so the name is locked. ResetForm unlocks it.
        m_ui.m_pCbbReciverName->Enable(0);
    }
    // No ".." here: the title is only cut.
    std::wstring text = GetHUDString("IDS_PNLMAIL_RE_SUFIX") + title;
    // The limit covers the prefix and the title together, so a long title loses its end and the
    // prefix stays.
    if (text.size() > kTitleShown) text.resize(kTitleShown);
    if (m_ui.m_pEdtTitle) m_ui.m_pEdtTitle->SetText(text);
    UpdateSendButton();
}

void PnlMailSend::ResetForm() {
    if (!m_ui.m_pBtnSend) return;
    // Counts the times the form was emptied. OnSend compares the number before and after its
    // question to notice a form that was emptied in between, even if it reads the same again.
    ++resets_;
    m_ui.m_pCbbReciverName->Enable(1);
    m_ui.m_pEdtTitle->SetText(CHUDString());
    m_ui.m_pEdtText->SetText(CHUDString());
    // Goes through RemoveAttachment, so the bag slots of an unsent mail become usable again.
    ClearAttachments();
    EmptyMoneyBoxes();
    // Send mode is the default. It is set before UpdateMoneyInputs, which takes the mode from the
    // radio buttons.
    m_ui.m_pRadSendMoney->SetCheck(1);
    UpdateMoneyInputs();
    UpdateSendButton();
}

void PnlMailSend::LoadContacts() {
    // Emptied before the profile is tested, so the names of an earlier account do not remain when
    // the new profile is not loaded or has no list.
    contacts_.clear();
    if (!m_ui.m_pCbbReciverName) return;
    m_ui.m_pCbbReciverName->DeleteAllItems();
    std::vector<std::string> list;
    if (!g_ProfileAccount.IsLoaded() || !g_ProfileAccount.GetStringList(kContactList, list)) return;
    for (const std::string& name : list) {
        contacts_.push_back(name);
        // The item carries the index of its name in contacts_: the first name gets 0.
        m_ui.m_pCbbReciverName->InsertItem(platform::Utf8ToWide(name), static_cast<std::int32_t>(contacts_.size() - 1));
    }
}

// Adds the receiver to the contact list after a mail was accepted and saves the list to the
// account's profile. A name already in the combo box is left as it is.
void PnlMailSend::RememberReceiver() {
    if (!m_ui.m_pCbbReciverName) return;
    const CHUDString receiver = m_ui.m_pCbbReciverName->GetText();
    for (int i = 0; i < m_ui.m_pCbbReciverName->GetItemCount(); ++i)
        if (m_ui.m_pCbbReciverName->GetItemText(m_ui.m_pCbbReciverName->GetItem(i)) == receiver) return;
    contacts_.push_back(Utf8(receiver));
    // Adjacent equal entries are merged.
    std::vector<std::string> merged;
    // Merges neighbours alone: A, A, B, A becomes A, B, A.
    for (const std::string& name : contacts_)
        if (merged.empty() || merged.back() != name) merged.push_back(name);
    contacts_ = std::move(merged);
    g_ProfileAccount.SetStringList(kContactList, contacts_);
    m_ui.m_pCbbReciverName->InsertItem(receiver, m_ui.m_pCbbReciverName->GetItemCount());
}

void PnlMailSend::OnSend(CHUDEventArgs*) {
    // The button's state carries the checks of UpdateSendButton, so a disabled button ends the
    // attempt here.
    if (!m_ui.m_pBtnSend || !m_ui.m_pBtnSend->IsEnable()) return;
    const std::int64_t amount = SendAmount();
    // Sending money needs the player's consent. Ask mode and a mail without money go straight to
    // SendMail.
    if (m_ui.m_pRadSendMoney->GetCheck() && amount > 0) {
        CHUDString money;
        FormatCurrencyCached(money, kCurrencySilver, amount, 0);
        const CHUDString text = platform::FormatWide(GetHUDString("IDS_PNLMAIL_SEND_CONFIRM_FMT"), money,
                                                     m_ui.m_pCbbReciverName->GetText(), 1);
        const CHUDString receiver = m_ui.m_pCbbReciverName->GetText();
        // These are taken before the question because the panel may be destroyed while it is open.
        // The token has to be tested before any member, resets_ included, is read again.
        const std::weak_ptr<const char> alive = GetLifeToken();
        const std::uint64_t resets = resets_;
        if (!HUDAskConsent(text, CHUDString(), CHUDMessageBox::kOK | CHUDMessageBox::kCancel)) return;
        // The question ran frames: the mail box may have closed (which empties the form; opened again, the
        // form is another one even when it reads the same) or the form changed. Only the mail the player
        // agreed to goes out.
        if (alive.expired()) return;
        if (resets != resets_ || !IsVisibleInTree() || !m_ui.m_pBtnSend->IsEnable() || !m_ui.m_pRadSendMoney->GetCheck() ||
            SendAmount() != amount || m_ui.m_pCbbReciverName->GetText() != receiver) {
            platform::LogLine("mail: the form changed while the player was asked; not sent");
            return;
        }
    }
    SendMail();
}

// Builds and sends the message from the form as it stands. The form is not emptied here, so after
// a failed answer the player still has what was written.
void PnlMailSend::SendMail() {
    if (!m_ui.m_pBtnSend || !g_pItemDAO) return;
    const bool sendMode = m_ui.m_pRadSendMoney->GetCheck() != 0;
    const std::int64_t amount = sendMode ? SendAmount() : AskAmount();
    if (amount < 0) return; // an amount the message cannot carry
    // Each attachment is the item the player put in, found again in the bag by its key (it may have moved
    // to another slot). One that has left the bag, or whose stack has changed, is taken off and the mail is
    // not sent: the player sees the emptied slot and sends again.
    std::array<const ItemInstanceRecord*, kSlots> items {};
    bool gone = false;
    // The loop goes on after a lost item, so that a single attempt takes off all the lost ones.
    for (int i = 0; i < kSlots; ++i) {
        if (attachments_[i] < 0) continue;
        items[i] = held_[i].FindWhole();
        if (items[i]) continue;
        platform::LogLine(platform::FormatNarrow("mail: the item attached from bag slot %d has gone or changed; "
                                                 "not sent",
                                                 attachments_[i]));
        RemoveAttachment(i);
        gone = true;
    }
    if (gone) {
        UpdatePostage();
        UpdateSendButton();
        return;
    }
    // The fields go out in a fixed order: receiver, title, text, mode, amount, number of
    // attachments, then the attachments. The server has to read the same order and widths.
    MessageWriterHolder message = NewGameMessage(6, kMsgSend);
    if (!message) return;
    message->PutText(Utf8(m_ui.m_pCbbReciverName->GetText()).c_str());
    message->PutText(Utf8(m_ui.m_pEdtTitle->GetText()).c_str());
    message->PutText(Utf8(m_ui.m_pEdtText->GetText()).c_str());
    message->PutBits(sendMode ? kModeSend : kModeAsk, 32);
    // Nothing is lost in the cast, since Amount allows no more than 32 bits and negative values
    // returned above.
    message->PutBits(static_cast<std::uint32_t>(amount), 32);
    // Matches the number of entries written below, because a form with a missing item has already
    // returned.
    message->PutBits(static_cast<std::uint32_t>(AttachmentCount()), 8);
    for (const ItemInstanceRecord* item : items) {
        if (!item) continue;
        // Takes the slot the item is in now, not the one in attachments_, which is out of date if
        // the item was moved.
        const std::uint64_t slotByte = item->slot;
        const std::uint64_t count = static_cast<std::uint32_t>(item->count);
        // The slot sits in the low half and the count in the high half: slot 5 with 20 pieces
        // gives 0x0000001400000005. The count goes through a 32-bit unsigned type first, so no
        // sign bits are spread.
        message->PutBits64(slotByte | (count << 32), 64);
    }
    SendToServer(message, 0);
}

// Returns 1 for a message it has dealt with and 0 for an unknown one or an operation answer
// without a reader.
int PnlMailSend::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgAccountLogin:
        LoadContacts();
        return 1;
    case kMsgLogout:
        // The data layer has emptied the purse.
        ShowCash();
        UpdateSendButton();
        return 1;
    case kMsgCurrency:
        // The cash shown is the data layer's: a notice it refused changes nothing here.
        if (RefuseCutIntake(messageId, "PnlMailSend")) return 1;
        ShowCash();
        // The send button depends on the purse in send mode, so a change of money can enable or
        // disable it without any input.
        UpdateSendButton();
        return 1;
    case kMsgOperate: {
        if (!reader) return 0;
        const std::uint32_t op = reader->TakeBits(32);
        const std::uint32_t result = reader->TakeBits(32);
        // Checked before op and result are used, because values read past the end of the message
        // mean nothing.
        if (reader->Overrun()) return 1;
        // Answers to other operations also arrive here and are ignored. A refused mail leaves the
        // form as it is, and its receiver is not remembered.
        if (op == mailop::kSend && result == mailop::kSuccess) {
            RememberReceiver();
            ResetForm();
        }
        return 1;
    }
    default:
        return 0;
    }
}
