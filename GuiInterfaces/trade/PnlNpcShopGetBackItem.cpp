/*
 * Draws one item of the buy-back container and turns a right click on it into a shop request.
 * ShowEntry looks up the item and its template, then either fills the controls or empties them. It
 * also stores the container slot in slot_->slotIndex and the stack count in count_, and the click
 * handler builds its request from those two. The controls must therefore be bound before
 * ShowEntry, and ShowEntry must run before a click can do anything.
 */
#include "GuiInterfaces/trade/PnlNpcShopGetBackItem.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "game/richtext/TooltipConventions.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"

namespace {
constexpr const char* kPnlNpcShopGetBackItemSourceFile = "PnlNpcShopGetBackItem";
}

PnlNpcShopGetBackItem::PnlNpcShopGetBackItem(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PnlNpcShopGetBackItem::OnLayoutLoaded() {
    name_ = BindPanelControl<CHUDLabel>(this, "DlgNPCShop_GetBack_Item_LblName", "m_pLblName", kPnlNpcShopGetBackItemSourceFile, __LINE__);
    money_ = BindPanelControl<CHUDLabel>(this, "DlgNPCShop_GetBack_Item_LblMoney", "m_pLblMoney", kPnlNpcShopGetBackItemSourceFile, __LINE__);
    moneyType_ = BindPanelControl<CHUDPicture>(this, "DlgNPCShop_GetBack_Item_PicMoneyType", "m_pPicMoneyType",
                                               kPnlNpcShopGetBackItemSourceFile, __LINE__);
    slot_ = BindPanelControl<HUDSlot>(this, "DlgNPCShop_GetBack_Item_Slot", "m_pSlot", kPnlNpcShopGetBackItemSourceFile, __LINE__);
    if (!name_ || !money_ || !moneyType_ || !slot_) return false;
    slot_->slotTag = DlgNpcShop::kBuyBackContainer;
    slot_->slotIndex = 0;
    slot_->SetDraggable(0);
    slot_->BindNativeEvent(this, HUDSlot::kEventRightClick, &PnlNpcShopGetBackItem::OnSlotRightClick);
    // Slot -1 takes the empty branch, so a new entry shows no item until its owner calls ShowEntry
    // with a real slot.
    ShowEntry(-1);
    return true;
}

void PnlNpcShopGetBackItem::ShowEntry(std::int32_t slot) {
    if (!slot_) return;
    const ItemInstanceRecord* item =
        g_pItemDAO && slot >= 0 ? g_pItemDAO->GetItem(DlgNpcShop::kBuyBackContainer, slot) : nullptr;
    const ItemTemplate* t = item && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->templateId) : nullptr;
    const std::wstring& unitPrice = GetHUDString("IDS_TITL_EUNITPRICE");
    // An item whose template is unknown is drawn as empty too. Clearing the slot object also
    // disarms the right click, since the handler returns when the slot holds no object.
    if (!item || !t) {
        SetItemSlot(slot_, nullptr);
        slot_->slotIndex = 0;
        count_ = 0;
        name_->SetCaption(CHUDString());
        moneyType_->Show(0);
        money_->SetCaption(unitPrice);
        return;
    }
    SetItemSlot(slot_, item);
    slot_->slotIndex = slot;
    count_ = item->count;
    const TrumpRecord* trump = g_pTrumpSpec ? g_pTrumpSpec->FindTrump(item->guid) : nullptr;
    // A trump is coloured by the grade of its own record, found by the item's guid; other items
    // use the quality of their template.
    const int quality = trump ? GetTrumpGrade(trump) : t->quality;
    CHUDRes& res = CHUDRes_Instance();
    name_->SetColorStyle(res.GetColorStyle(ItemQualityColorStyle(quality)));
    name_->SetCaption(hints::Wide(t->name));
    CHUDString price;
    FormatMoney(price, item->buyBackPrice, false, t->priceCurrency);
    money_->SetCaption(unitPrice + price);
    const int icon = GetCurrencyIconStyle(t->priceCurrency);
    // An icon style below 1 means there is no picture for this currency: the style is left alone
    // and the picture hidden, so an icon from an earlier item can't remain visible.
    if (icon >= 1) moneyType_->SetBGStyle(res.GetBGStyle(icon));
    moneyType_->Show(icon >= 1 ? 1 : 0);
}

void PnlNpcShopGetBackItem::OnSlotRightClick(CHUDEventArgs*) {
    if (!slot_ || !slot_->GetObject()) return;
    // The index and count are those of the last ShowEntry, so the request asks for the whole stack
    // as it was shown.
    RequestShop(DlgNpcShop::kBuyBack, DlgNpcShop::kBuyBackContainer, static_cast<std::uint16_t>(slot_->slotIndex),
                count_, false);
}
