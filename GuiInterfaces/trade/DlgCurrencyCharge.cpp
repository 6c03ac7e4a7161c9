/*
 * Exchanges game points for gold. Showing the dialog queries the point balance; the notification
 * handler takes the balance from the currency spec, and UpdateGain compares it with the typed
 * points to set the gain label and the charge button. OnCharge checks the purse limit, asks for
 * consent and sends the request, whose outcome arrives later as kMsgExchangeConfirm and is shown
 * as a prompt. Messages reach OnMessage through data layer subscriptions that last from
 * constructor to destructor, so handlers must cope with controls that are not bound yet.
 */
#include "GuiInterfaces/trade/DlgCurrencyCharge.h"

#include <limits>

#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/trade/DlgCurrencyExchange.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/VendorConfig.h"
#include "game/common/utlCommon.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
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
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

DlgCurrencyCharge* g_pDlgCurrencyCharge = nullptr;

namespace {

// The constructor and destructor both walk this table, which keeps subscriptions and
// unsubscriptions matched. A new entry also needs a case in OnMessage, or it falls to the default
// and returns 0.
constexpr std::uint32_t kDlgCurrencyChargeMessages[] = {kMsgPlayerLogin,
                                       kMsgPlayerLogout,
                                       DlgCurrencyCharge::kMsgGamePointNotify,
                                       DlgCurrencyCharge::kMsgCurrencyNotify,
                                       DlgCurrencyCharge::kMsgActionPrompt,
                                       DlgCurrencyCharge::kMsgRateNotify,
                                       DlgCurrencyCharge::kMsgExchangeConfirm};
constexpr const char* kDlgCurrencyChargeLogFile = "GuiInterfaces/DlgCurrencyCharge";
constexpr std::uint8_t kShown = 1;
constexpr std::uint8_t kHidden = 2;
// Source code for game points in the exchange request; OnExchangeConfirm tests for the same code
// in the answer.
constexpr std::int32_t kGamePoints = 10;

// Yields 0 while the currency spec does not exist, so the gain then shows as zero.
std::int32_t Rate() {
    return g_pCurrencyManageSpec ? g_pCurrencyManageSpec->GetExchangeRate() : 0;
}

std::string MoneyUtf8(std::uint32_t amount) {
    CHUDString text;
    return hints::Utf8(FormatMoney(text, amount, false, kCurrencyUnknown));
}

} // namespace

DlgCurrencyCharge::DlgCurrencyCharge() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgCurrencyCharge = this;
    for (std::uint32_t id : kDlgCurrencyChargeMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgCurrencyCharge::OnMessage));
}

DlgCurrencyCharge::~DlgCurrencyCharge() {
    // Handlers hold this object, so they are removed before it goes away.
    for (std::uint32_t id : kDlgCurrencyChargeMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgCurrencyCharge == this) g_pDlgCurrencyCharge = nullptr;
}

int DlgCurrencyCharge::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnClose, "DlgCurrencyCharge_BtnClose", kDlgCurrencyChargeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnHelp, "DlgCurrencyCharge_BtnHelp", kDlgCurrencyChargeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnCurrencyCenter, "DlgCurrencyCharge_BtnCurrencyCenter", kDlgCurrencyChargeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnShowExchange, "DlgCurrencyCharge_BtnShowExchange", kDlgCurrencyChargeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_pLblRemainPoint, "DlgCurrencyCharge_LblRemainPoint", kDlgCurrencyChargeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_pEdtRmb, "DlgCurrencyCharge_EdtRmb", kDlgCurrencyChargeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnCharge, "DlgCurrencyCharge_BtnCharge", kDlgCurrencyChargeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_pLblGainGold, "DlgCurrencyCharge_LblGainGold", kDlgCurrencyChargeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_pLblGoldRate, "DlgCurrencyCharge_LblGoldRate", kDlgCurrencyChargeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnAccountCenter, "DlgCurrencyCharge_BtnAccountCenter", kDlgCurrencyChargeLogFile);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgCurrencyCharge::OnCloseClick);
    BindDialogHelp(m_pBtnHelp, m_pBtnHelp);
    m_pBtnCurrencyCenter->BindNativeEvent(static_cast<void*>(this), HUDEvent::Click, [](CHUDEventArgs*) { OpenChargePage(); });
    m_pBtnAccountCenter->BindNativeEvent(static_cast<void*>(this), HUDEvent::Click, [](CHUDEventArgs*) { OpenAccountCenterPage(); });
    m_pBtnShowExchange->BindNativeEvent(this, HUDEvent::Click, &DlgCurrencyCharge::OnShowExchangeClick);
    m_pBtnCharge->BindNativeEvent(this, HUDEvent::Click, &DlgCurrencyCharge::OnCharge);
    // Each edit recomputes the gain and the button, so the charge button follows the text without
    // a separate validation step.
    m_pEdtRmb->BindNativeEvent(static_cast<void*>(this), HUDEvent::TextChanged, [this](CHUDEventArgs*) { UpdateGain(); });
    return 1;
}

// Opening asks the server for the point balance again, because OnShow blanks the remaining-points
// label and OnGamePointNotify is what refills it. The GUI control request reports both opening and
// closing.
void DlgCurrencyCharge::Show(int flag) {
    CHUDDialog::Show(flag);
    if (flag) QueryGamePoints();
    RequestGuiControl(flag ? kShown : kHidden, kGuiControl);
}

void DlgCurrencyCharge::OnShow() {
    CHUDDialog::OnShow();
    // One bound control stands for all of them here: the other pointers are used below without
    // their own test.
    if (!m_pEdtRmb) return;
    m_pLblRemainPoint->SetCaption(CHUDString());
    m_pEdtRmb->SetText(CHUDString());
    SetFocusWindow(m_pEdtRmb);
    m_pBtnCharge->Enable(0);
    // Empty text counts as 0 points, which leaves the charge button disabled whichever branch
    // UpdateGain takes.
    UpdateGain();
}

void DlgCurrencyCharge::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

void DlgCurrencyCharge::OnCloseClick(CHUDEventArgs*) {
    Show(0);
}

// Hides this dialog first because both dialogs use the same kGuiControl value. The exchange dialog
// requests the shown state in its OnShow, and hiding afterwards would make the hidden state the
// last one requested.
void DlgCurrencyCharge::OnShowExchangeClick(CHUDEventArgs*) {
    Show(0);
    if (g_pDlgCurrencyExchange) g_pDlgCurrencyExchange->Show(1);
}

void DlgCurrencyCharge::QueryGamePoints() {
    SendToServer(NewGameMessage(6, kMsgQueryGamePoint), 0);
}

int DlgCurrencyCharge::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgPlayerLogin:
            // A login message refused as cut counts as handled, and the dialog stays as it is.
            if (RefuseCutIntake(messageId, "DlgCurrencyCharge")) return 1;
            Show(0);
            return 1;
        // These are subscribed to and reported as handled, but change nothing in this dialog.
        case kMsgPlayerLogout:
        case kMsgCurrencyNotify:
        case kMsgActionPrompt:
            return 1;
        case kMsgGamePointNotify:
            OnGamePointNotify();
            return 1;
        case kMsgRateNotify:
            UpdateRateLabel();
            return 1;
        case kMsgExchangeConfirm:
            if (reader) OnExchangeConfirm(*reader);
            return 1;
        default:
            return 0;
    }
}

// Picks one of two label formats and inserts the rate as a gold amount. It returns quietly if a
// rate notification comes before the label is bound.
void DlgCurrencyCharge::UpdateRateLabel() {
    if (!m_pLblGoldRate) return;
    const char* key =
        UseCustomGoldRateFormat() ? "IDS_DLG_CURRENCY_CHARGE_RATE_FMT_NETBAR" : "IDS_DLG_CURRENCY_CHARGE_RATE_FMT_NORM";
    CHUDString money;
    m_pLblGoldRate->SetCaption(
        platform::FormatWide(GetHUDString(key), FormatMoney(money, Rate(), false, kCurrencyGold)));
}

void DlgCurrencyCharge::OnGamePointNotify() {
    // The balance is stored before the label test, so a notification that arrives before the
    // controls exist still counts for later checks.
    balance_ = g_pCurrencyManageSpec ? g_pCurrencyManageSpec->GetExchangeBalance() : 0;
    if (!m_pLblRemainPoint) return;
    m_pLblRemainPoint->SetCaption(platform::FormatWide(GetHUDString("IDS_REMAIN_POINT"), balance_));
    // A new balance can turn a shortage into a valid entry or the reverse, so the typed points are
    // judged again.
    UpdateGain();
}

// Parses by hand and stops at the first character that is not a digit. For example, "  12abc"
// gives 12, "-5" gives -5 and "abc" gives 0.
std::int32_t DlgCurrencyCharge::EditValue(const CHUDString& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // Tested after every digit, so the 64-bit value cannot overflow on a long entry.
        // "99999999999" stops at 2147483647, and with a minus sign at 2147483648, which negates to
        // the lowest 32-bit value.
        if (value > std::numeric_limits<std::int32_t>::max()) {
            value = std::numeric_limits<std::int32_t>::max() + std::int64_t(negative ? 1 : 0);
            break;
        }
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// With a balance of 100 and a rate of 50, an entry of 30 shows 1500 and enables the button, while
// 101 shows the shortage text and disables it. An entry of 0 passes the comparison but keeps the
// button disabled.
void DlgCurrencyCharge::UpdateGain() {
    if (!m_pEdtRmb) return;
    const std::int32_t points = EditValue(m_pEdtRmb->GetText());
    // Compared as unsigned 64-bit numbers: a negative entry counts as a shortage.
    if (static_cast<std::uint64_t>(balance_) >= static_cast<std::uint64_t>(static_cast<std::int64_t>(points))) {
        CHUDString money;
        m_pLblGainGold->SetCaption(
            FormatMoney(money, static_cast<std::int64_t>(Rate()) * points, false, kCurrencyUnknown));
        m_pBtnCharge->Enable(points != 0 ? 1 : 0);
    } else {
        m_pLblGainGold->SetCaption(GetHUDString("IDS_DLG_CURRENCY_INSUFFICIENT_GAME_POINT"));
        m_pBtnCharge->Enable(0);
    }
}

void DlgCurrencyCharge::ResetInput() {
    if (!m_pEdtRmb) return;
    m_pEdtRmb->SetText(CHUDString());
    SetFocusWindow(m_pEdtRmb);
    m_pBtnCharge->Enable(0);
    UpdateGain();
}

void DlgCurrencyCharge::OnCharge(CHUDEventArgs*) {
    if (!m_pEdtRmb) return;
    const std::int32_t points = EditValue(m_pEdtRmb->GetText());
    // Repeats the test for zero and negative entries, so nothing is sent for them however this
    // handler is reached.
    if (points <= 0) return;
    // The product in 64 bits, so a large entry never wraps below the purse's limit.
    const std::int64_t gold = static_cast<std::int64_t>(Rate()) * points;
    // Reaching the limit exactly is allowed. Holding 1,999,999,000 gold, a gain of 1,000 passes,
    // while 2,000 is refused and the entry is cleared.
    if (GetGold() + gold > kPurseLimit) {
        ShowGoldOverflowError();
        ResetInput();
        return;
    }
    CHUDString money;
    const CHUDString text =
        platform::FormatWide(GetHUDString("IDS_DLG_CURRENCY_CHARGE_CONFIRM"), FormatMoney(money, gold, false, kCurrencyUnknown));
    const std::weak_ptr<const char> alive = GetLifeToken();
    const bool agreed = HUDAskConsent(text, GetHUDString("IDS_PLEASE_CONFIRM"),
                                      CHUDMessageBox::kYes | CHUDMessageBox::kNo, {&confirmBox_, alive});
    // The question can outlast the dialog; the life token must be tested before confirmBox_ is
    // written.
    if (alive.expired()) return;
    confirmBox_ = nullptr;
    if (!agreed) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgExchangeRequest);
    if (!message) return;
    // Source, target and amount go out in this order, the same layout the currency exchange dialog
    // sends. The amount is in points, as read before the question, so later edits do not alter
    // what was agreed to.
    message->PutBits(static_cast<std::uint32_t>(kGamePoints), 32);
    message->PutBits(static_cast<std::uint32_t>(kCurrencyGold), 32);
    message->PutBits(static_cast<std::uint32_t>(points), 32);
    SendToServer(message, 0);
}

// Reads two 16-bit currency codes and three 32-bit values, the last of which is unused.
void DlgCurrencyCharge::OnExchangeConfirm(engine::MessageReader& reader) {
    const auto source = static_cast<std::int32_t>(reader.TakeBits(16));
    const auto target = static_cast<std::int32_t>(reader.TakeBits(16));
    const std::uint32_t sourceAmount = reader.TakeBits(32);
    const std::uint32_t targetAmount = reader.TakeBits(32);
    reader.TakeBits(32);
    // Checked once after all reads, so a message that is too short shows no prompt at all.
    if (reader.Overrun()) return;
    const std::string& sourceName = GetCurrencyNameAnsi(source);
    const std::string& targetName = GetCurrencyNameAnsi(target);
    const std::string targetText = MoneyUtf8(targetAmount);
    // Points are passed as a plain number, while other source currencies are formatted as money;
    // the two cases also use different message ids.
    if (source == kGamePoints)
        PromptService_Instance().ShowErrorMessage(kErrorPointsExchanged, sourceAmount, sourceName, targetText, targetName);
    else
        PromptService_Instance().ShowErrorMessage(kErrorExchanged, MoneyUtf8(sourceAmount), sourceName, targetText,
                                                  targetName);
}
