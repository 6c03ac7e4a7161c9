/*
 * Runs the form on which the player places an order, while derived classes supply the fee, the
 * purse check, the confirmation text and the action. The TextChanged handlers turn the edits into
 * hands_ and unitPrice_, and Recompute derives the OK button's state and both amount labels from
 * them. OnOk tests the price range and the purse, then opens a confirmation box and stores the
 * order on it. OnConfirmed works only from those stored values, so the form's fields no longer
 * matter once the box is up.
 */
#include "GuiInterfaces/trade/GoldTradeEntrustDialog.h"

#include <limits>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/DlgMoneyInputBox.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "game/common/utlCurrency.h"
#include "game/trade/GoldTradeMoney.h"
#include "game/trade/GoldTradeRequests.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPropDynamic.h"
#include "hudlib/HUDStringTable.h"
#include "platform/VirtualKeys.h"

// Only the prefix is copied. The other three strings are kept as pointers and must outlive the
// dialog, as string literals do. The fee currency only decides how the fee label is formatted; the
// amount comes from FeeOf.
GoldTradeEntrustDialog::GoldTradeEntrustDialog(const char* controlPrefix, const char* logFile, const char* captionKey,
                                               const char* tradeTypeKey, std::int32_t feeCurrency)
    : prefix_(controlPrefix),
      logFile_(logFile),
      captionKey_(captionKey),
      tradeTypeKey_(tradeTypeKey),
      feeCurrency_(feeCurrency) {}

int GoldTradeEntrustDialog::OnInitDialog() {
    if (!(m_pEdtStockCount = BindDialogControl<CHUDEditBox>(this, (prefix_ + "EdtHand").c_str(), "m_pEdtStockCount",
                                                            logFile_, __LINE__)))
        return 0;
    if (!(m_pEdtDing =
              BindDialogControl<CHUDEditBox>(this, (prefix_ + "EdtDing").c_str(), "m_pEdtDing", logFile_, __LINE__)))
        return 0;
    if (!(m_pEdtLiang =
              BindDialogControl<CHUDEditBox>(this, (prefix_ + "EdtLiang").c_str(), "m_pEdtLiang", logFile_, __LINE__)))
        return 0;
    if (!(m_pLblTradeType = BindDialogControl<CHUDLabel>(this, (prefix_ + "LblTradeType").c_str(), "m_pLblTradeType",
                                                         logFile_, __LINE__)))
        return 0;
    if (!(m_pLblTotalCost = BindDialogControl<CHUDLabel>(this, (prefix_ + "LblTotalCost").c_str(), "m_pLblTotalCost",
                                                         logFile_, __LINE__)))
        return 0;
    if (!(m_pLblHandlingFee = BindDialogControl<CHUDLabel>(this, (prefix_ + "LblHandlingFee").c_str(),
                                                           "m_pLblHandlingFee", logFile_, __LINE__)))
        return 0;
    // Bound last on purpose: once m_pBtnOK is set, the edits and labels above are set too, and
    // Recompute relies on that single test.
    if (!BindOkCancel(prefix_, logFile_)) return 0;
    SetCaption(GetHUDString(captionKey_));
    m_pLblTradeType->SetCaption(GetHUDString(tradeTypeKey_));
    m_pEdtStockCount->BindNativeEvent(this, HUDEvent::TextChanged, [this](CHUDEventArgs*) {
        hands_ = DlgMoneyInputBox::LeadingNumber(m_pEdtStockCount->GetText());
        Recompute();
    });
    for (CHUDEditBox* edit : {m_pEdtDing, m_pEdtLiang})
        edit->BindNativeEvent(this, HUDEvent::TextChanged, [this](CHUDEventArgs*) {
            // Both edits are read again whichever one changed. The form has no edit for the third
            // unit, so it is passed as 0. The result stays in 64 bits and its range is checked
            // only in OnOk.
            unitPrice_ = MoneyFromUnits(DlgMoneyInputBox::LeadingNumber(m_pEdtDing->GetText()),
                                        DlgMoneyInputBox::LeadingNumber(m_pEdtLiang->GetText()), 0);
            Recompute();
        });
    return 1;
}

void GoldTradeEntrustDialog::OnShow() {
    CHUDDialog::OnShow();
    Reset();
}

void GoldTradeEntrustDialog::Reset() {
    if (!m_pEdtStockCount) return;
    m_pEdtStockCount->SetText(CHUDString());
    // The reset after loading leaves the focus (and with it the input method) alone.
    if (IsVisible()) {
        Activate();
        SetFocusWindow(m_pEdtStockCount);
        m_pEdtStockCount->SelectAll();
    }
    m_pEdtDing->SetText(CHUDString());
    m_pEdtLiang->SetText(CHUDString());
    // Zeroed after the edits are emptied, so the fields end at 0 whether or not SetText raises
    // TextChanged; the Recompute below then disables OK.
    hands_ = 0;
    unitPrice_ = 0;
    Recompute();
}

// Returns early until the buttons are bound. A price too large to send does not disable OK: the
// click reaches OnOk, which explains the refusal in a box.
void GoldTradeEntrustDialog::Recompute() {
    if (!m_pBtnOK) return;
    m_pBtnOK->Enable(unitPrice_ >= 1 && hands_ >= 1 ? 1 : 0);
    m_pLblTotalCost->SetCaption(GoldTradeMoney(Total(), kCurrencySilver));
    m_pLblHandlingFee->SetCaption(GoldTradeMoney(Fee(), feeCurrency_));
}

// Tests the upper end only: 2147483647 passes and 2147483648 does not. Prices below 1 are kept out
// by the disabled button and by the condition in OnKeyDown.
bool GoldTradeEntrustDialog::PriceFits(std::int64_t unitPrice) {
    return unitPrice <= std::numeric_limits<std::int32_t>::max();
}

void GoldTradeEntrustDialog::OnKeyDown(CHUDKeyMsg& msg) {
    // Enter calls OnOk without going through the button, so the button's condition has to be
    // repeated here.
    if (HandleOkCancelKeys(msg, unitPrice_ > 0 && hands_ > 0)) return;
    // Tab is marked as handled and does not reach the base class.
    if (msg.virtualKey == platform::VK_TAB) {
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

namespace {

// What a confirmation box names, kept on the box: the dialog stays usable under it.
constexpr const char* kEntrustAskedHands = "GoldTradeHands";
constexpr const char* kEntrustAskedPrice = "GoldTradeUnitPrice";

} // namespace

void GoldTradeEntrustDialog::OnOk() {
    // The range test must come before the order is stored, because the price is narrowed to 32
    // bits there.
    if (!PriceFits(unitPrice_)) {
        RefusePrice();
        return;
    }
    if (!CheckPurse(hands_, unitPrice_)) return;
    TZorMessageBox* box = TZorMessageBox_Confirm(this, &GoldTradeEntrustDialog::OnConfirmed, nullptr,
                                                 GetHUDString("IDS_DLG_MALL_GOLDTRADE_ENTRUST_CONFIRM"),
                                                 ConfirmText(ConfirmTextKey(), unitPrice_, hands_, Total()), nullptr);
    // Without a box there is nothing to confirm, so no order is sent.
    if (!box) return;
    box->GetPropDynamic().SetInt(kEntrustAskedHands, hands_);
    // The cast loses nothing after PriceFits; without that test 4294967297 would be stored as 1.
    box->GetPropDynamic().SetInt(kEntrustAskedPrice, static_cast<std::int32_t>(unitPrice_));
}

void GoldTradeEntrustDialog::OnConfirmed(TZorMessageBox* box) {
    // What was typed since the box was shown does not count: the order the box named, if the purse still
    // pays for it.
    std::int32_t hands = 0;
    std::int32_t unitPrice = 0;
    const CHUDPropDynamic* asked = box ? &box->GetPropDynamic() : nullptr;
    // Both values must be on the box. If either is missing, the order is dropped without a
    // message.
    if (!asked || !asked->GetInt(kEntrustAskedHands, hands) || !asked->GetInt(kEntrustAskedPrice, unitPrice)) return;
    if (!CheckPurse(hands, unitPrice)) return;
    goldtrade::SendSubmitGoldTrade(Action(), hands, unitPrice);
}
