/*
 * Shows the current shop's goods one page at a time and opens the buy dialog for a clicked one.
 * offset_ is the state that ties it together: Refresh adds the cell number to it to find the
 * goods, the page label is derived from it, and the click handler uses the same sum to tell the
 * dialog which goods were meant. The page buttons move offset_ by a whole page, then rewrite the
 * label and refill the slots. The buy-back entries are only created and placed here; they are
 * handed out through GetFrameEntry.
 */
#include "GuiInterfaces/trade/PnlNpcShopGoods.h"

#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "GuiInterfaces/trade/PnlNpcShopGetBackItem.h"
#include "GuiInterfaces/trade/ShopBuyGuiProxy.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CShopManage.h"
#include "datalayer/GameData.h"
#include "datalayer/ShopGoodsRecord.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDLabel.h"
#include "platform/Format.h"

namespace {
constexpr const char* kPnlNpcShopGoodsSourceFile = "PnlNpcShopGoods";
constexpr const char* kItemLayout = "DlgNPCShop_GetBack_Item.xml";

std::wstring Number(std::int64_t n) {
    return platform::FormatWide(L"%I64d", n);
}
} // namespace

PnlNpcShopGoods::PnlNpcShopGoods(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PnlNpcShopGoods::OnLayoutLoaded() {
    pageUp_ = BindPanelControl<CHUDButton>(this, "DlgNPCShop_Goods_Button_PageUp", "m_pBtnPageUp", kPnlNpcShopGoodsSourceFile, __LINE__);
    pageDown_ =
        BindPanelControl<CHUDButton>(this, "DlgNPCShop_Goods_Button_PageDown", "m_pBtnPageDown", kPnlNpcShopGoodsSourceFile, __LINE__);
    page_ = BindPanelControl<CHUDLabel>(this, "DlgNPCShop_Goods_Label_PageValue", "m_pLblPage", kPnlNpcShopGoodsSourceFile, __LINE__);
    if (!pageUp_ || !pageDown_ || !page_) return false;
    pageUp_->BindNativeEvent(this, HUDEvent::Click, &PnlNpcShopGoods::OnPageUp);
    pageDown_->BindNativeEvent(this, HUDEvent::Click, &PnlNpcShopGoods::OnPageDown);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const std::string name = platform::FormatNarrow("DlgNPCShop_Goods_Slot_%d_%d", row, column);
            const std::string member = platform::FormatNarrow("m_pSlots[%d][%d]", row, column);
            HUDSlot* slot = BindPanelControl<HUDSlot>(this, name.c_str(), member.c_str(), kPnlNpcShopGoodsSourceFile, __LINE__);
            if (!slot) return false;
            slot->slotTag = DlgNpcShop::kGoodsContainer;
            // Cells are numbered row by row, so row 2, column 3 becomes 2 * 10 + 3 = 23. The same
            // number is the position in slots_ and the distance from offset_ to the goods.
            slot->slotIndex = row * kColumns + column;
            slot->SetDraggable(0);
            slot->BindNativeEvent(this, HUDSlot::kEventRightClick, &PnlNpcShopGoods::OnSlotRightClick);
            slots_[slot->slotIndex] = slot;
        }
    }
    for (int i = 0; i < kFrames; ++i) {
        const std::string name = platform::FormatNarrow("DlgNPCShop_Goods_FrmGetBackGB_%d", i);
        const std::string member = platform::FormatNarrow("m_pFrmGetBack[%d]", i);
        auto* frame = BindPanelControl<CHUDFrame>(this, name.c_str(), member.c_str(), kPnlNpcShopGoodsSourceFile, __LINE__);
        if (!frame) return false;
        // The entry lies over its frame (a frame holds no children).
        frames_[i] = CreatePanelFromLayout<PnlNpcShopGetBackItem>(kItemLayout, this);
        if (!frames_[i]) return false;
        frames_[i]->SetPos(frame->GetPos().x, frame->GetPos().y);
    }
    return true;
}

// Empties the slots without reading the shop, so Refresh must follow once the current shop is
// known.
void PnlNpcShopGoods::Reset() {
    offset_ = 0;
    WritePageLabel();
    for (HUDSlot* slot : slots_)
        if (slot) slot->SetObject(nullptr);
}

void PnlNpcShopGoods::WritePageLabel() {
    // The division gives a page number starting at 1: offset 0 shows 1, and offset 140 shows 140 /
    // 70 + 1 = 3.
    if (page_) page_->SetCaption(Number(offset_ / kSlots + 1));
}

void PnlNpcShopGoods::Refresh() {
    const ShopRecord* shop = g_pShopManage ? g_pShopManage->GetCurrentShop() : nullptr;
    // Without a current shop the slots keep what they hold; Reset is the call that empties them.
    if (!shop) return;
    for (int cell = 0; cell < kSlots; ++cell) {
        HUDSlot* slot = slots_[cell];
        if (!slot) continue;
        // Each slot is emptied before the lookup, so cells past the end of the goods on the last
        // page don't keep the previous page's items.
        slot->SetObject(nullptr);
        if (const ShopGoodsRecord* goods = shop->GetGoodsAt(offset_ + static_cast<std::uint32_t>(cell)))
            FillSlot(slot, *goods);
    }
}

void PnlNpcShopGoods::FillSlot(HUDSlot* slot, const ShopGoodsRecord& goods) {
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(goods.itemTemplateId) : nullptr;
    ItemSlotObject* object = MakeShopItemSlotObject(t);
    // When no object can be made for the goods, the slot stays empty as Refresh left it, and a
    // right click on it does nothing.
    if (!object) return;
    // A bundle of one gets no count text, and a label number of 0 or less gets no label.
    if (goods.bundleSize > 1) object->SetCountText(Number(goods.bundleSize));
    if (goods.labelNumber > 0) object->SetLabelText(Number(goods.labelNumber));
    slot->SetObject(object);
    UpdateItemSlotUsable(slot, &goods.item);
    // Only the first requirement of the goods decides the condition passed to the slot.
    const ShopGoodsRecord::Requirement& r = goods.requirements[0];
    UpdateGoodsSlotCondition(slot, GoodsCondition{r.kind, r.first, r.second});
}

void PnlNpcShopGoods::PageDown() {
    const ShopRecord* shop = g_pShopManage ? g_pShopManage->GetCurrentShop() : nullptr;
    // Moves on only if the next page would hold at least one item. With 70 goods, 0 + 70 >= 70
    // stays on page 1; with 71, page 2 opens with a single item.
    if (!shop || offset_ + kSlots >= shop->GetGoodsCount()) return;
    offset_ += kSlots;
    WritePageLabel();
    Refresh();
}

void PnlNpcShopGoods::PageUp() {
    if (offset_ == 0) return;
    // offset_ starts at 0 and changes only by whole pages, so once it isn't 0 it is at least 70
    // and this unsigned subtraction can't wrap.
    offset_ -= kSlots;
    WritePageLabel();
    Refresh();
}

void PnlNpcShopGoods::OnPageDown(CHUDEventArgs*) {
    PageDown();
}

void PnlNpcShopGoods::OnPageUp(CHUDEventArgs*) {
    PageUp();
}

void PnlNpcShopGoods::OnSlotRightClick(CHUDEventArgs* args) {
    auto* slot = args ? dynamic_cast<HUDSlot*>(args->sender) : nullptr;
    if (!slot || !slot->IsSlotEnabled() || !slot->GetObject()) return;
    // While the buy dialog is open, further clicks are ignored, so the goods it was opened for
    // aren't replaced.
    if (!g_pShopBuyGuiProxy || g_pShopBuyGuiProxy->IsVisible()) return;
    // Sixteen bits: the shop's count is a 16-bit number and the request carries the index in 16 bits.
    g_pShopBuyGuiProxy->Open(static_cast<std::uint16_t>(offset_ + static_cast<std::uint32_t>(slot->slotIndex)));
}
