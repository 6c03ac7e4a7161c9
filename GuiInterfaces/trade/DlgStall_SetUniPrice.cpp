/*
 * Asks the player for a unit price, and for a buy list also a count, in a modal dialog. Ask fills
 * the controls from its arguments, waits in ShowModal and copies unitPrice_ and count_ to its
 * outputs only when the result is kOk. OnOkClick writes those two fields, after ReadPrice has
 * joined the three money boxes into one price. A change in a number box goes through OnChanged to
 * UpdateTotal, so the total follows the typing. OnInitDialog has to bind the controls before Ask
 * can run.
 */
#include "GuiInterfaces/trade/DlgStall_SetUniPrice.h"

#include <type_traits>

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObject.h"
#include "datalayer/ItemTemplate.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "game/richtext/TooltipConventions.h"
#include "game/trade/StallPrices.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/FormatText.h"
#include "shell/PromptService.h"

DlgStall_SetUniPrice* g_pDlgStall_SetUniPrice = nullptr;

namespace {
constexpr std::int32_t kSaleList = 1;
// The ShowModal result that Ask takes as agreement; with any other result its outputs stay
// untouched.
constexpr int kOk = 1;
} // namespace

DlgStall_SetUniPrice::DlgStall_SetUniPrice() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgStall_SetUniPrice = this;
}

DlgStall_SetUniPrice::~DlgStall_SetUniPrice() {
    // A dialog created later has taken over the pointer, so destroying the older one must not
    // clear it.
    if (g_pDlgStall_SetUniPrice == this) g_pDlgStall_SetUniPrice = nullptr;
}

int DlgStall_SetUniPrice::OnInitDialog() {
    // The control class is deduced from the member passed in. dynamic_cast gives null both for an
    // unknown name and for a control of another class, so either one makes the initialisation
    // fail.
    const auto find = [this](auto*& target, const char* name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(target)>>;
        target = dynamic_cast<T*>(FindWindowByName(name));
        return target != nullptr;
    };
    if (!find(m_pSlot, "DlgStall_SetUniPrice_Slot") || !find(m_pLblName, "DlgStall_SetUniPrice_LblName") ||
        !find(m_pLblTotal, "DlgStall_SetUniPrice_LblTotalPrice") || !find(m_pLblCount, "DlgStall_SetUniPrice_LblCount") ||
        !find(m_pLblUnit, "DlgStall_SetUniPrice_LblUnit") || !find(m_pEdtCount, "DlgStall_SetUniPrice_EdtCount") ||
        !find(m_pEdtDing, "DlgStall_SetUniPrice_Edt_Ding") || !find(m_pEdtLiang, "DlgStall_SetUniPrice_Edt_Liang") ||
        !find(m_pEdtWen, "DlgStall_SetUniPrice_Edt_Wen") || !find(m_pBtnOk, "DlgStall_SetUniPrice_Btn") ||
        !find(m_pBtnCancel, "DlgStall_SetUniPrice_Btn1") ||
        !find(m_pFrmCountCover, "DlgStall_SetUniPrice_FrmEditCountCover"))
        return 0;
    m_pSlot->SetDraggable(0);
    for (CHUDNumberEditBox* box : {m_pEdtCount, m_pEdtDing, m_pEdtLiang, m_pEdtWen})
        box->BindNativeEvent(this, HUDEvent::TextChanged, &DlgStall_SetUniPrice::OnChanged);
    m_pBtnOk->BindNativeEvent(this, HUDEvent::Click, &DlgStall_SetUniPrice::OnOkClick);
    m_pBtnCancel->BindNativeEvent(this, HUDEvent::Click, &DlgStall_SetUniPrice::OnCancelClick);
    ZeroBoxes();
    return 1;
}

// The null test lets OnHide call this even when the boxes were not bound.
void DlgStall_SetUniPrice::ZeroBoxes() {
    for (CHUDNumberEditBox* box : {m_pEdtCount, m_pEdtDing, m_pEdtLiang, m_pEdtWen})
        if (box) box->SetNumber(0);
}

// Hiding wipes the boxes, which is why Ask takes its answer from unitPrice_ and count_ and not
// from the controls. The slot also lets go of the goods here, so it does not point at them while
// hidden.
void DlgStall_SetUniPrice::OnHide() {
    ZeroBoxes();
    if (m_pSlot) m_pSlot->SetObject(nullptr);
    CHUDDialog::OnHide();
}

int DlgStall_SetUniPrice::Ask(SlotObject* object, const ItemTemplate* item, std::int32_t count, std::int32_t unitPrice,
                              std::int32_t kind, std::int32_t& outUnitPrice, std::int32_t& outCount) {
    if (!m_pSlot || !item) return 0;
    m_pLblName->SetCaption(hints::Wide(item->name));
    m_pLblName->SetColorStyle(CHUDRes_Instance().GetColorStyle(ItemQualityColorStyle(item->quality)));
    m_pSlot->SetObject(object);
    const bool sale = kind == kSaleList;
    for (CHUDWindow* w : {static_cast<CHUDWindow*>(m_pEdtCount), static_cast<CHUDWindow*>(m_pLblCount),
                          static_cast<CHUDWindow*>(m_pLblUnit), m_pFrmCountCover})
        w->Show(sale ? 0 : 1);
    // Set for a sale too, although the box is hidden then: UpdateTotal and OnOkClick still read
    // it, and a count of 0 would make OK fail with kErrNoCount.
    m_pEdtCount->SetNumber(count);
    const stall::PriceParts parts = stall::SplitPrice(unitPrice);
    m_pEdtDing->SetNumber(static_cast<int>(parts.ding));
    m_pEdtLiang->SetNumber(static_cast<int>(parts.liang));
    m_pEdtWen->SetNumber(static_cast<int>(parts.wen));
    // Called directly, so the label is right at the start whether or not SetNumber raises
    // TextChanged.
    UpdateTotal();
    if (ShowModal() != kOk) return 0;
    outUnitPrice = unitPrice_;
    outCount = count_;
    return 1;
}

bool DlgStall_SetUniPrice::ReadPrice(std::int32_t& price) const {
    const auto number = [](const CHUDNumberEditBox* box) {
        const int n = box ? box->GetNumber() : 0;
        // Negative numbers count as 0. Cast straight to unsigned, -1 would turn into 4294967295
        // and spoil the joined price.
        return n > 0 ? static_cast<std::uint32_t>(n) : 0u;
    };
    return stall::JoinPrice(stall::PriceParts{number(m_pEdtDing), number(m_pEdtLiang), number(m_pEdtWen)}, price);
}

void DlgStall_SetUniPrice::UpdateTotal() {
    if (!m_pLblTotal) return;
    std::int32_t price = 0;
    const bool fits = ReadPrice(price);
    const int count = m_pEdtCount ? m_pEdtCount->GetNumber() : 0;
    // Multiplied in 64 bits, because two valid 32-bit values can exceed 32 bits together:
    // 2000000000 times 3 is 6000000000.
    const std::uint64_t total = fits && count > 0 ? std::uint64_t{static_cast<std::uint32_t>(price)} * static_cast<std::uint32_t>(count) : 0;
    // Zero stands for no price, no count or a price that does not fit; the label is then blank
    // instead of showing a zero amount.
    if (total == 0) {
        m_pLblTotal->SetCaption(CHUDString());
        return;
    }
    CHUDString money;
    FormatMoney(money, static_cast<std::int64_t>(total), false, kCurrencySilver);
    std::wstring text;
    FormatTextW(text, GetHUDString("IDS_DLGSETUNITPRICE_TOTALPRICE"), money);
    m_pLblTotal->SetCaption(text);
}

void DlgStall_SetUniPrice::OnChanged(CHUDEventArgs*) {
    UpdateTotal();
}

void DlgStall_SetUniPrice::OnOkClick(CHUDEventArgs*) {
    std::int32_t price = 0;
    // A price beyond 32 bits is no price the request can carry.
    const bool fits = ReadPrice(price);
    const int count = m_pEdtCount ? m_pEdtCount->GetNumber() : 0;
    if (fits && price != 0 && count > 0) {
        // Both fields must be set before OnOK ends the modal run, since Ask reads them right after
        // ShowModal returns.
        unitPrice_ = price;
        count_ = count;
        OnOK();
        return;
    }
    // The price error comes first: with price 0 and count 0 the player sees kErrNoPrice, and
    // kErrNoCount appears only once the price is good. OnOK is not called on this path, so the
    // input can be corrected.
    PromptService_Instance().ShowErrorMessage(fits && price != 0 ? kErrNoCount : kErrNoPrice);
}

// Leaves unitPrice_ and count_ alone, so after a cancel the getters still return the last accepted
// answer.
void DlgStall_SetUniPrice::OnCancelClick(CHUDEventArgs*) {
    OnCancel();
}
