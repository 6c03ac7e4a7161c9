/*
 * Asks how many units of one market goods to buy and sends the request. Open records the goods,
 * their market position, the market value and the unit price; edits to the count run ApplyCount,
 * which reprices the purchase and sets the OK button. OnOk sends the buy and hides the dialog, but
 * buying_ and the recorded goods stay set because OnPriceChanged may still need them to ask again
 * at a new price. CancelBuy is the common way out: it clears that state and hides the dialog.
 */
#include "GuiInterfaces/trade/DlgBusiness_Buy.h"

#include <limits>

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "GuiInterfaces/trade/DlgBusiness.h"
#include "datalayer/CBusinessSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "game/richtext/TooltipConventions.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"
#include "services/text/FormatText.h"

DlgBusiness_Buy* g_pDlgBusiness_Buy = nullptr;

namespace {

constexpr const char* kDlgBusiness_BuySourceFile = "DlgBusiness_Buy";

void SetStyle(CHUDWindow* window, int style) {
    if (window) window->SetColorStyle(CHUDRes_Instance().GetColorStyle(style));
}

std::wstring PriceText(std::int64_t total) {
    std::wstring text;
    return FormatTextW(text, GetHUDString("IDS_DLGNPCSHOP_BUY_PRICE"), platform::FormatWide(L"%I64d", total));
}

} // namespace

DlgBusiness_Buy::DlgBusiness_Buy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgBusiness_Buy = this;
}

DlgBusiness_Buy::~DlgBusiness_Buy() {
    // Clears the global only if it still points here, so destroying an older instance leaves a
    // newer one registered.
    if (g_pDlgBusiness_Buy == this) g_pDlgBusiness_Buy = nullptr;
}

int DlgBusiness_Buy::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(HUDSlot, slot_, "DlgBusiness_Buy_Slot", kDlgBusiness_BuySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, name_, "DlgBusiness_Buy_Label_Name", kDlgBusiness_BuySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, pay_, "DlgBusiness_Buy_PayMoney", kDlgBusiness_BuySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, payValue_, "DlgBusiness_Buy_Label_PayValue", kDlgBusiness_BuySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, bind_, "DlgBusiness_Buy_Label_Bind", kDlgBusiness_BuySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, please_, "DlgBusiness_Buy_Label_PleaseInputNumber", kDlgBusiness_BuySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDNumberEditBox, count_, "DlgBusiness_Buy_NumberEditBox", kDlgBusiness_BuySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, ok_, "DlgBusiness_Buy_Button_OK", kDlgBusiness_BuySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, cancel_, "DlgBusiness_Buy_Button_Cancel", kDlgBusiness_BuySourceFile);
    // The slot just displays the goods, so it is disabled and cannot be dragged from.
    slot_->SetSlotEnabled(0);
    slot_->SetDraggable(0);
    // Emptied before the handler is attached, so this change does not reach ApplyCount.
    count_->SetText(CHUDString());
    count_->BindNativeEvent(this, HUDEvent::TextChanged, &DlgBusiness_Buy::OnTextChanged);
    ok_->BindNativeEvent(this, HUDEvent::Click, &DlgBusiness_Buy::OnOk);
    cancel_->BindNativeEvent(this, HUDEvent::Click, &DlgBusiness_Buy::OnCancel);
    return 1;
}

void DlgBusiness_Buy::Open(const ItemTemplate& goods, const CHUDString& name, std::int32_t position,
                           std::uint32_t cash) {
    // Without bound controls nothing is recorded and buying_ stays as it was.
    if (!slot_) return;
    cash_ = cash;
    position_ = position;
    goodsId_ = goods.id;
    // Remembered so that OnOk and OnPriceChanged can tell whether the market has been replaced
    // since; 0 stands in when there is no market dialog.
    market_ = g_pDlgBusiness ? g_pDlgBusiness->GetMarketValue() : 0;
    slot_->SetObject(MakeItemTemplateSlotObject(&goods));
    name_->SetCaption(name);
    SetStyle(name_, ItemQualityColorStyle(goods.quality));
    // The first price shown is for one unit, matching the count of 1 set below.
    if (const CBusinessSpec::MarketPrice* price =
            g_pBusinessSpec ? g_pBusinessSpec->FindMarketPrice(position) : nullptr) {
        unitPrice_ = static_cast<std::uint32_t>(price->unitPrice);
        pay_->SetCaption(PriceText(unitPrice_));
        SetStyle(pay_, cash_ < unitPrice_ ? kWarningStyle : kNormalStyle);
    }
    bind_->SetCaption(goods.bindKind ? GetHUDString("IDS_DLGNPCSHOP_BUY_BIND") : CHUDString());
    ok_->Enable(1);
    count_->SetFocus(1);
    count_->SetText(CHUDString(L"1"));
    SetStyle(count_, kNormalStyle);
    buying_ = true;
    Show(1);
}

// Reprices the typed count. With a unit price of 250 and 500 in cash, a count of 3 shows 750 in
// the warning style; lack of cash changes the colour but does not disable OK. A count of 0 shows a
// price of 0 and disables OK.
void DlgBusiness_Buy::ApplyCount() {
    const std::int64_t n = count_->GetNumber();
    // An entry such as 100 leaves the previous price and slot count on screen, because the method
    // returns before touching them.
    if (n > kMaxCount || n < 0) {
        SetStyle(count_, kWarningStyle);
        ok_->Enable(0);
        return;
    }
    const bool inRange = n >= 1;
    SetStyle(count_, inRange ? kNormalStyle : kWarningStyle);
    // Computed in 64 bits: 99 units at 50,000,000 make 4,950,000,000, which is above 4,294,967,295
    // and so disables OK.
    const std::int64_t total = n * unitPrice_;
    // A total beyond the request's 32-bit field cannot be asked for.
    ok_->Enable(inRange && total <= std::numeric_limits<std::uint32_t>::max() ? 1 : 0);
    // A single unit carries no number on its icon; the count text starts at 2.
    if (SlotObject* object = slot_->GetObject())
        object->SetCountText(n >= 2 ? platform::FormatWide(L"%I64d", n) : std::wstring());
    pay_->SetCaption(PriceText(total));
    SetStyle(pay_, static_cast<std::int64_t>(cash_) < total ? kWarningStyle : kNormalStyle);
}

void DlgBusiness_Buy::OnTextChanged(CHUDEventArgs*) {
    ApplyCount();
}

bool DlgBusiness_Buy::SendBuy() {
    const std::int64_t n = count_->GetNumber();
    return DlgBusiness::SendAction(0, DlgBusiness::kGoodsContainer, n * unitPrice_,
                                   static_cast<std::uint32_t>(position_), static_cast<std::uint32_t>(n));
}

// Compares the arguments with the dialog's current state and then with the live market. OnOk
// passes the members themselves, so there the market tests decide; OnPriceChanged passes copies
// taken before its question, so a dialog reopened for other goods fails too.
bool DlgBusiness_Buy::SameGoodsShown(std::int32_t position, std::int32_t goods, std::int32_t market) const {
    return position_ == position && goodsId_ == goods && g_pDlgBusiness && g_pDlgBusiness->GetMarketValue() == market &&
           g_pDlgBusiness->GoodsTemplateAt(position) == goods;
}

void DlgBusiness_Buy::OnOk(CHUDEventArgs*) {
    if (!buying_) return;
    // The request names the goods by their place in the market; the market may have been sent again while
    // the count was typed. Only the goods the dialog shows, still at that place, are bought.
    if (!SameGoodsShown(position_, goodsId_, market_)) {
        CHUDManager_Instance().ConsolePrint(
            "DlgBusiness_Buy: the market changed while the count was typed; the buy was cancelled");
        CancelBuy();
        return;
    }
    SendBuy();
    // The buy stays in progress until the server answers.
    Show(0);
}

void DlgBusiness_Buy::OnCancel(CHUDEventArgs*) {
    CancelBuy();
}

void DlgBusiness_Buy::CancelBuy() {
    if (name_) name_->SetCaption(CHUDString());
    if (slot_) slot_->SetObject(nullptr);
    if (pay_) {
        pay_->SetCaption(CHUDString());
        SetStyle(pay_, kNormalStyle);
    }
    if (count_) count_->SetText(CHUDString(L"1"));
    unitPrice_ = 0;
    position_ = 0;
    goodsId_ = 0;
    market_ = 0;
    buying_ = false;
    Show(0);
}

// Closes an older question, asks about the new price, then resends the buy with the count read
// beforehand. Position, goods and market are copied first because the members can change while the
// question is open.
void DlgBusiness_Buy::OnPriceChanged(std::uint32_t unitPrice) {
    // The question runs frames in which the market may be sent again (543): the answer holds only for the
    // goods it was asked about, still at their place in the same market, and the count of the request it
    // answers.
    if (priceBox_) priceBox_->OnCancel();
    priceBox_ = nullptr;
    // Numbers this question. If question 1 is open and a new price arrives, the counter becomes 2,
    // and the call waiting on 1 finds the mismatch and leaves.
    const unsigned asked = ++priceQuestions_;
    const std::int32_t position = position_;
    const std::int32_t goods = goodsId_;
    const std::int32_t market = market_;
    const std::int64_t count = count_ ? count_->GetNumber() : 0;
    unitPrice_ = unitPrice;
    const std::weak_ptr<const char> alive = GetLifeToken();
    const bool agreed = HUDAskConsent(GetHUDString("IDS_DLGNPCSHOP_PRICECHANGE_BUYCONFIR"), CHUDString(),
                                      CHUDMessageBox::kYes | CHUDMessageBox::kNo, {&priceBox_, alive});
    // The dialog may be destroyed while the question runs, so no member may be read before this
    // test.
    if (alive.expired()) return;
    // Another price change came while the question was open and asked again: that one answers the buy.
    if (asked != priceQuestions_) return;
    // Cleared after the counter test, since an outdated call would otherwise erase the pointer to
    // the newer question's box.
    priceBox_ = nullptr;
    if (!agreed || !buying_) {
        CancelBuy();
        return;
    }
    if (!SameGoodsShown(position, goods, market)) {
        CHUDManager_Instance().ConsolePrint(
            "DlgBusiness_Buy: the market changed while the new price was asked about; the buy was cancelled");
        CancelBuy();
        return;
    }
    // Uses the copied count and new price rather than the edit box; a false result ends the buy.
    if (!DlgBusiness::SendAction(0, DlgBusiness::kGoodsContainer, count * unitPrice, static_cast<std::uint32_t>(position),
                                 static_cast<std::uint32_t>(count)))
        CancelBuy();
}

void DlgBusiness_Buy::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_ESCAPE) {
        CancelBuy();
        msg.handledBy = this;
        return;
    }
    if (msg.virtualKey == platform::VK_RETURN) {
        // Enter obeys the OK button's state because OnOk does not check the count itself. The key
        // is marked as handled even when OK is disabled.
        if (ok_ && ok_->IsEnable()) OnOk(nullptr);
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}
