/*
 * Builds the first cells and the price cell of a consignment list row and finds a row's position
 * again. AddSaleAgentRowHead makes the slot, lets SetSaleAgentRowSlot fill it, and inserts the
 * slot and name as columns 0 and 1. The price cell is made separately and returned to the caller,
 * who inserts it.
 */
#include "GuiInterfaces/trade/SaleAgentRowSlot.h"

#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/ConsignmentGoodsRecord.h"
#include "game/common/utlCurrency.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDBitLabel.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "platform/Encoding.h"

namespace {
constexpr int kRecordMode = 2;
constexpr int kPriceColumn = 3;
} // namespace

void SetSaleAgentRowSlot(HUDSlot* slot, const ConsignmentGoodsRecord& offer) {
    if (!slot) return;
    // The trump test comes first, so an offer with both flags set shows its trump. This path and
    // the partner path return before the usability mark, which only plain items get.
    if (offer.hasTrump) {
        slot->SetObject(MakeTrumpSlotObject(&offer.item, &offer.trump));
        return;
    }
    ItemSlotObject* object = MakeItemSlotObject(&offer.item, kRecordMode);
    if (offer.hasPartner) {
        // The partner is attached before the slot receives the object, so the slot is handed a
        // complete one.
        if (object) object->SetFellow(&offer.partner);
        slot->SetObject(object);
        return;
    }
    slot->SetObject(object);
    UpdateItemSlotUsable(slot, &offer.item);
}

CHUDBitLabel* MakeSaleAgentPriceCell(CHUDListView* view, std::int64_t price) {
    if (!view) return nullptr;
    auto* cell = new CHUDBitLabel(view->GetLVWindow(), -1, HUD_RECT());
    CHUDString text;
    cell->SetText(FormatMoney(text, price, false, kCurrencyUnknown));
    cell->SetColorStyle(CHUDRes_Instance().GetColorStyle(saleagent::kPriceColour));
    if (const CHUDBGStyle* image = CHUDRes_Instance().GetBGStyle(saleagent::kPriceImage)) cell->SetImage(image->items[0]);
    // As wide as its column: the text stands after the coin with the label's gap, which the fitted size
    // leaves out.
    const HUD_SIZE fitted = cell->FitSize();
    cell->SetSize(HUD_SIZE(view->GetColumnInfo(kPriceColumn).width, fitted.height));
    return cell;
}

void AddSaleAgentRowHead(CHUDListView* view, int key, const ConsignmentGoodsRecord& offer, const std::string& utf8Name) {
    auto* slot = new HUDSlot(view->GetLVWindow(), -1, HUD_RECT(0, 0, 40, 34));
    slot->SetDraggable(0);
    slot->SetBGStyle(CHUDRes_Instance().GetBGStyle(saleagent::kRowSlotBackground));
    SetSaleAgentRowSlot(slot, offer);
    // The row's data is the address of the offer itself, so records that move or are freed leave
    // existing rows pointing at the wrong place.
    view->InsertRow(key, 0, slot, reinterpret_cast<std::intptr_t>(&offer), 0);
    view->InsertRow(key, 1, CHUDListView::AddCellLabel(view, 1, platform::Utf8ToWide(utf8Name), saleagent::kCellFormat), 0, 0);
}

int SaleAgentRowIndex(CHUDListView* view, const CHUDListViewItem* row) {
    if (!view || !row) return -1;
    // Rows are compared by address alone; the row passed in is not read.
    const auto& rows = view->GetLVWindow()->GetRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == row) return static_cast<int>(i);
    return -1;
}
