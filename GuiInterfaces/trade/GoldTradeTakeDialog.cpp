/*
 * Runs the form for taking an order from the market: price and stock are set from outside, and the
 * player types only the hands. The count_ field follows the edit and drives the OK button, the
 * Enter key and the total. OnOk checks the purse before asking; Confirm stores the order on the
 * box it opens, and OnConfirmed rebuilds it from there and checks the purse again before Submit.
 */
#include "GuiInterfaces/trade/GoldTradeTakeDialog.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/DlgMoneyInputBox.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "game/common/utlCurrency.h"
#include "game/trade/GoldTradeMoney.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPropDynamic.h"
#include "hudlib/HUDStringTable.h"

GoldTradeTakeDialog::GoldTradeTakeDialog(const char* controlPrefix, const char* logFile)
    : prefix_(controlPrefix), logFile_(logFile) {}

int GoldTradeTakeDialog::OnInitDialog() {
    if (!(m_pEdtStockCount = BindDialogControl<CHUDEditBox>(this, (prefix_ + "EdtStockCount").c_str(),
                                                            "m_pEdtStockCount", logFile_, __LINE__)))
        return 0;
    if (!(m_pLblStockPrice = BindDialogControl<CHUDLabel>(this, (prefix_ + "LblStockPrice").c_str(), "m_pLblStockPrice",
                                                          logFile_, __LINE__)))
        return 0;
    if (!(m_pLblTotalCost = BindDialogControl<CHUDLabel>(this, (prefix_ + "LblTotalCost").c_str(), "m_pLblTotalCost",
                                                         logFile_, __LINE__)))
        return 0;
    if (!BindOkCancel(prefix_, logFile_)) return 0;
    // Bound after BindOkCancel, because OnCountChanged uses m_pBtnOK without a null test.
    m_pEdtStockCount->BindNativeEvent(this, HUDEvent::TextChanged, &GoldTradeTakeDialog::OnCountChanged);
    return 1;
}

// May be called before the controls exist; the label is then skipped. The total is not refreshed
// here but in OnShow, so the price should be set before the dialog is shown.
void GoldTradeTakeDialog::SetUnitPrice(std::int32_t unitPrice) {
    unitPrice_ = unitPrice;
    if (m_pLblStockPrice) m_pLblStockPrice->SetCaption(GoldTradeMoney(unitPrice, kCurrencySilver));
}

void GoldTradeTakeDialog::SetGoldTradeStock(std::int32_t stock) {
    stock_ = stock;
}

void GoldTradeTakeDialog::OnShow() {
    CHUDDialog::OnShow();
    if (!m_pEdtStockCount) return;
    m_pEdtStockCount->SetText(CHUDString(L"1"));
    Activate();
    SetFocusWindow(m_pEdtStockCount);
    // With the 1 selected, the first digit typed replaces it.
    m_pEdtStockCount->SelectAll();
    // Set directly, so it matches the edit's text even if SetText raises no TextChanged. OK is
    // enabled again because the last showing may have ended with a count of 0.
    count_ = 1;
    m_pBtnOK->Enable(1);
    UpdateTotal();
}

void GoldTradeTakeDialog::OnKeyDown(CHUDKeyMsg& msg) {
    // Enter bypasses the button, so the count is tested here as well.
    if (HandleOkCancelKeys(msg, count_ > 0)) return;
    CHUDDialog::OnKeyDown(msg);
}

void GoldTradeTakeDialog::OnCountChanged(CHUDEventArgs*) {
    count_ = DlgMoneyInputBox::LeadingNumber(m_pEdtStockCount->GetText());
    m_pBtnOK->Enable(count_ > 0 ? 1 : 0);
    UpdateTotal();
}

void GoldTradeTakeDialog::UpdateTotal() {
    if (m_pLblTotalCost) m_pLblTotalCost->SetCaption(GoldTradeMoney(Total(), kCurrencySilver));
}

namespace {

// What a confirmation box names, kept on the box: the dialog stays usable under it.
constexpr const char* kTakeAskedCount = "GoldTradeCount";
constexpr const char* kTakeAskedPrice = "GoldTradeUnitPrice";
// The stock travels along because CheckPurse and Submit receive a whole Order, not just count and
// price.
constexpr const char* kTakeAskedStock = "GoldTradeStock";

} // namespace

void GoldTradeTakeDialog::OnOk() {
    if (CheckPurse(FormOrder())) AskConfirmation();
}

void GoldTradeTakeDialog::Confirm(const char* captionKey, const char* textKey) {
    // One snapshot feeds both the text and the stored values, so they cannot differ. If the box
    // names 5 hands and the player then types 8, confirming still submits 5.
    const Order order = FormOrder();
    TZorMessageBox* box = TZorMessageBox_Confirm(this, &GoldTradeTakeDialog::OnConfirmed, nullptr,
                                                 GetHUDString(captionKey),
                                                 ConfirmText(textKey, order.unitPrice, order.count, order.Total()), nullptr);
    if (!box) return;
    box->GetPropDynamic().SetInt(kTakeAskedCount, order.count);
    box->GetPropDynamic().SetInt(kTakeAskedPrice, order.unitPrice);
    box->GetPropDynamic().SetInt(kTakeAskedStock, order.stock);
}

void GoldTradeTakeDialog::OnConfirmed(TZorMessageBox* box) {
    // The hands typed, or the row opened, since the box was shown do not count: the order the box named, if
    // the purse still pays for it.
    Order order;
    const CHUDPropDynamic* asked = box ? &box->GetPropDynamic() : nullptr;
    // All three values are needed; if one is missing, nothing is submitted.
    if (!asked || !asked->GetInt(kTakeAskedCount, order.count) || !asked->GetInt(kTakeAskedPrice, order.unitPrice) ||
        !asked->GetInt(kTakeAskedStock, order.stock))
        return;
    if (CheckPurse(order)) Submit(order);
}
