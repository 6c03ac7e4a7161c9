/*
 * Runs the count dialog for one trade with another player's stall, in either direction. KeepGoods
 * sets a copy of the sale goods aside, Open takes that copy over and shows icon, name and price,
 * and a changed count goes through UpdateTotal, which switches the OK button. OnOkClick compares
 * what was shown with the stall's present lists before it hands the trade to g_pStallSpec.
 * KeepGoods has to run before the Open it is meant for, since Open moves the copy out of
 * nextGoods_.
 */
#include "GuiInterfaces/trade/StallBuyDialog.h"

#include <type_traits>

#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CStallSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/StallSaleItem.h"
#include "game/common/utlCurrency.h"
#include "game/richtext/TooltipConventions.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"

StallBuyDialog* g_pStallBuyDialog = nullptr;

StallBuyDialog::StallBuyDialog() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pStallBuyDialog = this;
}

StallBuyDialog::~StallBuyDialog() {
    if (m_pSlot) m_pSlot->SetObject(nullptr); // its icon may show the kept goods
    // Cleared only while it still points here, so destroying an older dialog leaves the pointer of
    // a newer one alone.
    if (g_pStallBuyDialog == this) g_pStallBuyDialog = nullptr;
}

int StallBuyDialog::OnInitDialog() {
    // The control type is deduced from the member, so a window of the right name but the wrong
    // class counts as missing too.
    const auto find = [this](auto*& target, const char* name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(target)>>;
        target = dynamic_cast<T*>(FindWindowByName(name));
        return target != nullptr;
    };
    // The chain stops at the first missing control, before an event is bound, and the members
    // after it stay null.
    if (!find(m_pSlot, "DlgStall_Buy_Slot") || !find(m_pLblName, "DlgStall_Buy_Label_Name") ||
        !find(m_pLblPay, "DlgStall_Buy_PayMoney") || !find(m_pLblPrompt, "DlgStall_Buy_Label_PleaseInputNumber") ||
        !find(m_pEdtCount, "DlgStall_Buy_NumberEditBox") || !find(m_pBtnOk, "DlgStall_Buy_Button_OK") ||
        !find(m_pBtnCancel, "DlgStall_Buy_Button_Cancel"))
        return 0;
    m_pSlot->SetDraggable(0);
    m_pEdtCount->BindNativeEvent(this, HUDEvent::TextChanged, &StallBuyDialog::OnCountChanged);
    m_pBtnOk->BindNativeEvent(this, HUDEvent::Click, &StallBuyDialog::OnOkClick);
    m_pBtnCancel->BindNativeEvent(this, HUDEvent::Click, &StallBuyDialog::OnCancelClick);
    return 1;
}

// The returned reference outlives Open, because moving the unique_ptr leaves the copy at its
// address. Another KeepGoods before that Open destroys the copy.
const StallSaleItem& StallBuyDialog::KeepGoods(const StallSaleItem& goods) {
    nextGoods_ = std::make_unique<StallSaleItem>(goods);
    return *nextGoods_;
}

void StallBuyDialog::Open(int tradeSide, int goodsRef, SlotObject* object, const std::wstring& name, int unitPrice,
                          int count) {
    if (!object || !m_pSlot) return;
    // The list the stall window shows, not tradeSide, picks the prompt and decides whether
    // UpdateTotal compares the total with the player's silver.
    const bool sale = g_pDlgStallHost && g_pDlgStallHost->IsListKind(DlgStallHost::kSaleList);
    m_pLblPrompt->SetCaption(
        GetHUDString(sale ? "IDS_DLGNPCSHOP_BUY_PLEASEINPUTNUMBER" : "IDS_DLGNPCSHOP_SALE_PLEASEINPUTNUMBER"));
    buying_ = sale ? 1 : 0;
    int quality = 0;
    shownTemplate_ = 0;
    if (auto* item = dynamic_cast<ItemSlotObject*>(object)) {
        shownTemplate_ = item->GetItem() ? item->GetItem()->templateId : item->GetTemplateId();
        // A trump colours its name by its own grade; other items use the quality of their
        // template, or 0 without one.
        if (item->GetTrump()) {
            quality = GetTrumpGrade(item->GetTrump());
        } else {
            const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(shownTemplate_) : nullptr;
            if (t) quality = t->quality;
        }
    }
    m_pLblName->SetCaption(name);
    m_pLblName->SetColorStyle(CHUDRes_Instance().GetColorStyle(ItemQualityColorStyle(quality)));
    m_pEdtCount->SetNumber(count);
    m_pSlot->SetObject(object);
    // Null when KeepGoods was not called since the last Open; OnOkClick then skips the sale-list
    // check.
    shownGoods_ = std::move(nextGoods_); // after the icon on the previous copy has gone
    unitPrice_ = unitPrice;
    // Remembered so that OK can tell whether the window has moved on to another owner's stall.
    ownerId_ = g_pDlgStallHost ? g_pDlgStallHost->GetOwnerId() : 0;
    secondId_ = 0;
    tradeSide_ = tradeSide;
    goodsRef_ = goodsRef;
    // Needs the count, the slot's object, the unit price and buying_, so it runs once all four are
    // set.
    UpdateTotal();
    if (IsVisible()) Show(0);
    Show(1);
}

void StallBuyDialog::UpdateTotal() {
    if (!m_pEdtCount) return;
    const int count = m_pEdtCount->GetNumber();
    bool ok = count >= 1 && count <= kMaxCount;
    // Computed in 64 bits: 99 units at 30,000,000 make 2,970,000,000, more than a 32-bit int
    // holds. A count of 0 shows the price of one unit although OK stays off.
    const std::int64_t total = std::int64_t{count == 0 ? 1 : count} * unitPrice_;
    // Only buying is limited by silver: 3 units at 500 cost 1500, so with 1200 silver OK goes off
    // and the count turns to the bad style.
    if (buying_ && count <= kMaxCount && total > GetSilver()) ok = false;
    m_pEdtCount->SetColorStyle(CHUDRes_Instance().GetColorStyle(ok ? kGoodCountStyle : kBadCountStyle));
    m_pBtnOk->Enable(ok ? 1 : 0);
    CHUDString money;
    FormatMoney(money, total, false, kCurrencySilver);
    m_pLblPay->SetCaption(money);
    if (SlotObject* object = m_pSlot->GetObject())
        object->SetCountText(count >= 2 ? platform::FormatWide(L"%d", count) : std::wstring());
}

void StallBuyDialog::OnCountChanged(CHUDEventArgs*) {
    UpdateTotal();
}

void StallBuyDialog::OnOkClick(CHUDEventArgs*) {
    // Enter reaches this method through OnKeyDown without touching the button, so the button's
    // state has to be tested here as well.
    if (!m_pBtnOk || !m_pBtnOk->IsEnable()) return;
    const int count = m_pEdtCount->GetNumber();
    std::int32_t goodsRef = goodsRef_;
    if (shownGoods_) {
        const StallSaleItem* goods = GoodsOnSale();
        if (!goods) {
            // Sold out, or another page without them meanwhile: the goods named in the dialog are not for
            // sale.
            platform::LogLine(platform::FormatNarrow(
                "StallBuyDialog: the goods of slot %d changed while the dialog was open; not bought", goodsRef_));
            OnCancelClick();
            return;
        }
        // A page in another order has them in another slot: the request names the slot they are in now.
        goodsRef = goods->slotIndex;
    }
    if (!tradeSide_ && !SameBuyEntry()) {
        // The buy entry has gone from the stall, or asks for another item or price now.
        platform::LogLine(platform::FormatNarrow(
            "StallBuyDialog: buy entry %d changed while the dialog was open; not sold", goodsRef_));
        OnCancelClick();
        return;
    }
    if (g_pStallSpec) g_pStallSpec->BuyFromStall(static_cast<std::uint32_t>(ownerId_), 0, count, tradeSide_, goodsRef);
    // Just hides the dialog; the icon and shownGoods_ stay until a cancel, the next Open or the
    // destructor.
    Show(0);
}

const StallSaleItem* StallBuyDialog::GoodsOnSale() const {
    if (!g_pStallSpec || !shownGoods_ || !g_pDlgStallHost || g_pDlgStallHost->GetOwnerId() != ownerId_) return nullptr;
    const StallSaleItem& shown = *shownGoods_;
    for (const StallSaleItem& goods : g_pStallSpec->GetShownSaleList()) {
        // Goods with a key are found by it wherever the list has them; goods without one only in their slot.
        if (shown.item.guid.empty() ? goods.slotIndex != shown.slotIndex : goods.item.guid != shown.item.guid)
            continue;
        const bool same = goods.unitPrice == shown.unitPrice && goods.item.templateId == shown.item.templateId &&
                          goods.item.guid == shown.item.guid;
        // The first match settles it: goods shown at 500 and now listed under the same key at 600
        // give null, and the search goes no further.
        return same ? &goods : nullptr;
    }
    return nullptr;
}

bool StallBuyDialog::SameBuyEntry() const {
    if (!g_pStallSpec || !g_pDlgStallHost || g_pDlgStallHost->GetOwnerId() != ownerId_) return false;
    for (const StallGoods& entry : g_pStallSpec->GetOwnGoodsList(CStallSpec::kBuyList)) {
        // Entries are matched by id alone; price and item are then compared on that one entry, and
        // an id no longer listed ends in false.
        if (entry.entryId != goodsRef_) continue;
        return entry.unitPrice == unitPrice_ && entry.itemTemplateId == shownTemplate_;
    }
    return false;
}

void StallBuyDialog::OnCancelClick(CHUDEventArgs*) {
    // The slot lets go of its object before shownGoods_ is destroyed, because the icon may show
    // that copy.
    if (m_pSlot) m_pSlot->SetObject(nullptr);
    shownGoods_.reset();
    if (m_pLblName) m_pLblName->SetCaption(CHUDString());
    if (m_pLblPay) m_pLblPay->SetCaption(CHUDString());
    if (m_pEdtCount) m_pEdtCount->SetNumber(1);
    unitPrice_ = ownerId_ = secondId_ = tradeSide_ = goodsRef_ = shownTemplate_ = 0;
    Show(0);
}

void StallBuyDialog::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_RETURN) {
        msg.handledBy = this;
        // Enter counts as handled even when OnOkClick refuses, so the base class does not see the
        // key.
        OnOkClick();
        return;
    }
    if (msg.virtualKey == platform::VK_ESCAPE) {
        msg.handledBy = this;
        OnCancelClick();
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}
