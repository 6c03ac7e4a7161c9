/*
 * Changes gold into silver and gold tickets into silver tickets. Both exchanges run through the
 * same UpdatePart, ClearHalf and Exchange code, and a Half built by MakeHalf supplies the edits,
 * purses, rate, texts and currency codes of one side. Typing in an edit or receiving a currency
 * notification refreshes the gain and button of a half; Exchange then checks the limits, asks for
 * consent and sends the request. The message ids, the purse limit and the GUI control value come
 * from DlgCurrencyCharge, which also displays the server's answer, so the two dialogs must stay in
 * step.
 */
#include "GuiInterfaces/trade/DlgCurrencyExchange.h"

#include <limits>

#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/DlgMoneyInputBox.h"
#include "GuiInterfaces/trade/DlgCurrencyCharge.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/VendorConfig.h"
#include "game/common/utlCommon.h"
#include "game/common/utlCurrency.h"
#include "GuiInterfaces/trade/GoldTradeErrors.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgCurrencyExchange* g_pDlgCurrencyExchange = nullptr;

namespace {

// Shared by the constructor and destructor, so whatever is subscribed is also unsubscribed.
constexpr std::uint32_t kDlgCurrencyExchangeMessages[] = {kMsgPlayerLogin, kMsgPlayerLogout, DlgCurrencyCharge::kMsgCurrencyNotify,
                                       DlgCurrencyCharge::kMsgRateNotify};
constexpr const char* kDlgCurrencyExchangeLogFile = "GuiInterfaces/DlgCurrencyExchange";
constexpr std::uint8_t kShown = 1;

// Joins the three unit edits into one amount. The array order is Ding, Liang, Wen and must match
// the argument order of MoneyFromUnits. Unbound edits give 0, judged by the first one alone
// because OnInitDialog fills the arrays together.
std::int64_t Amount(CHUDEditBox* const edits[3]) {
    if (!edits[0]) return 0;
    return MoneyFromUnits(DlgMoneyInputBox::LeadingNumber(edits[0]->GetText()),
                          DlgMoneyInputBox::LeadingNumber(edits[1]->GetText()),
                          DlgMoneyInputBox::LeadingNumber(edits[2]->GetText()));
}

// A missing currency spec gives a rate of 0, as it does in TicketRate, so the label shows no gain.
std::int32_t GoldRate() {
    return g_pCurrencyManageSpec ? g_pCurrencyManageSpec->GetGoldExchangeRate() : 0;
}

std::int32_t TicketRate() {
    return g_pCurrencyManageSpec ? g_pCurrencyManageSpec->GetGoldTicketExchangeRate() : 0;
}

} // namespace

// What differs between the gold half and the ticket half.
struct DlgCurrencyExchange::Half {
    // Points at the dialog's own array of three edits, so a Half must not be kept beyond the
    // dialog's life.
    CHUDEditBox* const* edits;
    // Doubles as the sign that the controls are bound: UpdatePart and Exchange return when it is
    // null.
    CHUDLabel* gain;
    CHUDButton* button;
    // Purses and rate are functions rather than stored numbers, so they are read at the moment of
    // each check.
    std::int64_t (*purse)();
    std::int64_t (*targetPurse)();
    std::int32_t (*rate)();
    // Reports that the target purse cannot hold the gain; Exchange also calls it for an amount too
    // large for the request.
    TZorMessageBox* (*overflow)();
    const char* shortageKey;
    const char* confirmKey;
    CurrencyType source;
    CurrencyType target;
};

DlgCurrencyExchange::DlgCurrencyExchange() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgCurrencyExchange = this;
    for (std::uint32_t id : kDlgCurrencyExchangeMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgCurrencyExchange::OnMessage));
}

DlgCurrencyExchange::~DlgCurrencyExchange() {
    for (std::uint32_t id : kDlgCurrencyExchangeMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Leaves the global alone if another instance has registered itself since.
    if (g_pDlgCurrencyExchange == this) g_pDlgCurrencyExchange = nullptr;
}

int DlgCurrencyExchange::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEdtGDing, "DlgCurrencyExchange_edtGDing", kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEdtGLiang, "DlgCurrencyExchange_edtGLiang", kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEdtGWen, "DlgCurrencyExchange_edtGWen", kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEdtGTicketDing, "DlgCurrencyExchange_edtGTDing", kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEdtGTicketLiang, "DlgCurrencyExchange_edtGTLiang", kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEdtGTicketWen, "DlgCurrencyExchange_edtGTWen", kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLabelGainSilver, "DlgCurrencyExchange_LabelGainSilver", kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLabelGainSilverTicket, "DlgCurrencyExchange_LabelGainSilverTicket",
                            kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLabelRemainGold, "DlgCurrencyExchange_LabelRemainGold", kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLabelRemainGoldTicket, "DlgCurrencyExchange_LabelRemainGoldTicket",
                            kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgCurrencyExchange_BtnClose", kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnCurrencyCenter, "DlgCurrencyExchange_BtnCurrencyCenter", kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnExchangeGold, "DlgCurrencyExchange_BtnExchangeGold", kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnExchangeGoldTicket, "DlgCurrencyExchange_BtnExchangeGoldTicket",
                            kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgCurrencyExchange_BtnHelp", kDlgCurrencyExchangeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnShowCharge, "DlgCurrencyExchange_BtnShowCharge", kDlgCurrencyExchangeLogFile);
    // Grouped from the largest unit to the smallest, the order Amount relies on.
    gold_[0] = m_ui.m_pEdtGDing;
    gold_[1] = m_ui.m_pEdtGLiang;
    gold_[2] = m_ui.m_pEdtGWen;
    ticket_[0] = m_ui.m_pEdtGTicketDing;
    ticket_[1] = m_ui.m_pEdtGTicketLiang;
    ticket_[2] = m_ui.m_pEdtGTicketWen;
    // The close, show-charge and exchange buttons are wired by the layout's event scripts.
    m_ui.m_pBtnCurrencyCenter->BindNativeEvent(static_cast<void*>(this), HUDEvent::Click,
                                               [](CHUDEventArgs*) { OpenChargePage(); });
    BindDialogHelp(m_ui.m_pBtnHelp, m_ui.m_pBtnHelp);
    // An edit refreshes its own half, so typing gold does not disturb the ticket side, and the
    // other way round.
    for (CHUDEditBox* edit : gold_)
        edit->BindNativeEvent(static_cast<void*>(this), HUDEvent::TextChanged,
                              [this](CHUDEventArgs*) { UpdateGoldPart(); });
    for (CHUDEditBox* edit : ticket_)
        edit->BindNativeEvent(static_cast<void*>(this), HUDEvent::TextChanged,
                              [this](CHUDEventArgs*) { UpdateGoldTicketPart(); });
    return 1;
}

// Builds the description of one half afresh from the bound controls. Source and target must agree
// with the two purse functions, because the purses drive the local checks and the codes drive what
// the server is asked to do.
DlgCurrencyExchange::Half DlgCurrencyExchange::MakeHalf(bool gold) const {
    if (gold)
        return Half{gold_,
                    m_ui.m_pLabelGainSilver,
                    m_ui.m_pBtnExchangeGold,
                    &GetGold,
                    &GetSilver,
                    &GoldRate,
                    &ShowSilverOverflowError,
                    "IDS_DLG_CURRENCY_INSUFFICIENT_GOLD",
                    "IDS_DLG_CURRENCYEXCHANGE_G2S_CONFIRM",
                    kCurrencyGold,
                    kCurrencySilver};
    return Half{ticket_,
                m_ui.m_pLabelGainSilverTicket,
                m_ui.m_pBtnExchangeGoldTicket,
                &GetGoldTicket,
                &GetSilverTicket,
                &TicketRate,
                &ShowSilverTicketOverflowError,
                "IDS_DLG_CURRENCY_INSUFFICIENT_GOLD_TICKET",
                "IDS_DLG_CURRENCYEXCHANGE_GT2ST_CONFIRM",
                kCurrencyGoldTicket,
                kCurrencySilverTicket};
}

// Narrowed to 32 bits for callers; UpdatePart and Exchange work on the full 64-bit amount instead.
std::uint32_t DlgCurrencyExchange::GoldAmount() const {
    return static_cast<std::uint32_t>(Amount(gold_));
}

std::uint32_t DlgCurrencyExchange::GoldTicketAmount() const {
    return static_cast<std::uint32_t>(Amount(ticket_));
}

void DlgCurrencyExchange::OnShow() {
    RequestGuiControl(kShown, DlgCurrencyCharge::kGuiControl);
    if (!m_ui.m_pEdtGWen) return;
    SetFocusWindow(m_ui.m_pEdtGWen);
    // Clears both halves before the zero captions below, because ClearHalf ends in UpdatePart,
    // which writes the gain labels itself and would replace them.
    ResetAll();
    CHUDString zero;
    // The third argument is true here but false in UpdatePart, so this initial zero is formatted
    // with a different setting from later gains.
    FormatMoney(zero, 0, true, kCurrencyUnknown);
    m_ui.m_pLabelGainSilver->SetCaption(zero);
    m_ui.m_pLabelGainSilverTicket->SetCaption(zero);
}

void DlgCurrencyExchange::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

int DlgCurrencyExchange::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    // A refused login message returns before the switch, so it does not close the dialog.
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgCurrencyExchange")) return 1;
    switch (messageId) {
        case kMsgPlayerLogin:
            Show(0);
            return 1;
        case kMsgPlayerLogout:
            return 1;
        case DlgCurrencyCharge::kMsgCurrencyNotify:
            // The balances shown are the data layer's: a notice it refused changes nothing here.
            if (RefuseCutIntake(messageId, "DlgCurrencyExchange")) return 1;
            OnCurrencyNotify();
            return 1;
        case DlgCurrencyCharge::kMsgRateNotify:
            // The rate labels are rewritten, while the gain labels keep their text until the next
            // edit or currency notification.
            UpdateRateLabels();
            return 1;
        default:
            return 0;
    }
}

// Shows what the typed amount would yield, or the shortage text. With 5,000 in the purse and a
// rate of 100, typing 300 shows 30,000 and enables the button; 5,001 shows the shortage and
// disables it. An amount equal to the purse is accepted, and 0 never enables the button.
void DlgCurrencyExchange::UpdatePart(const Half& half) {
    if (!half.gain) return;
    const std::int64_t amount = Amount(half.edits);
    if (half.purse() >= amount) {
        CHUDString money;
        half.gain->SetCaption(FormatMoney(money, amount * half.rate(), false, kCurrencyUnknown));
        half.button->Enable(amount != 0 ? 1 : 0);
    } else {
        half.gain->SetCaption(GetHUDString(half.shortageKey));
        half.button->Enable(0);
    }
}

void DlgCurrencyExchange::UpdateGoldPart() {
    UpdatePart(MakeHalf(true));
}

void DlgCurrencyExchange::UpdateGoldTicketPart() {
    UpdatePart(MakeHalf(false));
}

void DlgCurrencyExchange::ClearHalf(const Half& half) {
    for (int i = 0; i < 3; ++i)
        if (half.edits[i]) half.edits[i]->SetText(CHUDString());
    // Called directly, so the gain and the button are settled once all three edits are empty,
    // whatever the separate text changes did before.
    UpdatePart(half);
}

// The amount is read once, before the question, and that value is both confirmed and sent, so
// edits made meanwhile have no effect. A zero amount ends here without a message.
void DlgCurrencyExchange::Exchange(const Half& half) {
    if (!half.gain) return;
    const std::int64_t amount = Amount(half.edits);
    if (amount == 0) return;
    // Sums and products in 64 bits; an amount the request's 32 bits cannot carry is refused like an
    // exchange that overfills the purse.
    const std::int64_t gain = amount * half.rate();
    // An amount of 4,294,967,296 would become 0 in the 32-bit field, hence the first test. In the
    // second, a target purse of 1,999,000,000 accepts a gain of 1,000,000, which meets the limit
    // exactly, but not 1,000,001.
    if (amount > std::numeric_limits<std::uint32_t>::max() ||
        half.targetPurse() + gain > DlgCurrencyCharge::kPurseLimit) {
        half.overflow();
        ClearHalf(half);
        return;
    }
    // Two strings are needed because both formatted amounts are used in the same call.
    CHUDString a, b;
    const CHUDString text = platform::FormatWide(GetHUDString(half.confirmKey), FormatMoney(a, amount, false, kCurrencyUnknown),
                                                 FormatMoney(b, gain, false, kCurrencyUnknown));
    const std::weak_ptr<const char> alive = GetLifeToken();
    const bool agreed = HUDAskConsent(text, GetHUDString("IDS_PLEASE_CONFIRM"),
                                      CHUDMessageBox::kYes | CHUDMessageBox::kNo, {&confirmBox_, alive});
    // If the dialog died while the question was open, confirmBox_ no longer exists and nothing is
    // sent.
    if (alive.expired()) return;
    confirmBox_ = nullptr;
    if (!agreed) return;
    MessageWriterHolder message = NewGameMessage(6, DlgCurrencyCharge::kMsgExchangeRequest);
    if (!message) return;
    // After the question only plain values are read from the Half, not its control pointers. The
    // field order is source, target, amount, as in DlgCurrencyCharge::OnCharge.
    message->PutBits(static_cast<std::uint32_t>(half.source), 32);
    message->PutBits(static_cast<std::uint32_t>(half.target), 32);
    message->PutBits(static_cast<std::uint32_t>(amount), 32);
    SendToServer(message, 0);
}

void DlgCurrencyExchange::ExchangeGold() {
    Exchange(MakeHalf(true));
}

void DlgCurrencyExchange::ExchangeGoldTicket() {
    Exchange(MakeHalf(false));
}

// Reads the balances from the purses rather than from the message.
void DlgCurrencyExchange::OnCurrencyNotify() {
    if (!m_ui.m_pLabelRemainGold) return;
    CHUDString money;
    m_ui.m_pLabelRemainGold->SetCaption(FormatMoney(money, GetGold(), false, kCurrencyUnknown));
    // Reusing the string works here because the first caption is set before the second amount is
    // formatted.
    m_ui.m_pLabelRemainGoldTicket->SetCaption(FormatMoney(money, GetGoldTicket(), false, kCurrencyUnknown));
    // The typed amounts are checked again, since a changed purse may create or remove a shortage
    // in either half.
    UpdateGoldPart();
    UpdateGoldTicketPart();
}

// These two labels are looked up by name on each call instead of being bound in OnInitDialog. A
// label that is absent or of another type gives null from the cast and is skipped, so the other
// one is still updated.
void DlgCurrencyExchange::UpdateRateLabels() {
    CHUDString money;
    if (auto* label = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgCurrencyExchange_LabelSilverRate")))
        label->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_CURRENCY_CHARGE_SILVER_RATE"),
                                               FormatMoney(money, GoldRate(), false, kCurrencyUnknown)));
    if (auto* label = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgCurrencyExchange_LabelSilverTicketRate")))
        label->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_CURRENCY_CHARGE_SILVERTICKET_RATE"),
                                               FormatMoney(money, TicketRate(), false, kCurrencyUnknown)));
}

// Clears both sides independently; each ClearHalf also refreshes its own button and gain label.
void DlgCurrencyExchange::ResetAll() {
    ClearHalf(MakeHalf(true));
    ClearHalf(MakeHalf(false));
}
