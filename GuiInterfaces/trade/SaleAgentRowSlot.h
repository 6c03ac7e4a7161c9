// The cells of the consignment lists: an offered item in a slot (its trump or partner record with it) and
// the price cell with its coin icon.
#pragma once

#include <cstdint>
#include <string>

class CHUDBitLabel;
class CHUDListView;
class CHUDListViewItem;
class HUDSlot;
struct ConsignmentGoodsRecord;

namespace saleagent {
constexpr int kRowSlotBackground = 10006;
constexpr std::uint32_t kCellFormat = 2056;
constexpr int kPriceColour = 10012;
constexpr int kPriceImage = 1000099;
} // namespace saleagent

// Shows the offer in the slot: a trump offer as a trump card, a partner offer as its item carrying the
// partner, any other as its item, marked unusable when the player cannot use it. The slot's object keeps
// pointers into the offer, which must outlive it.
void SetSaleAgentRowSlot(HUDSlot* slot, const ConsignmentGoodsRecord& offer);

// A price cell (column 3) of the view's inner window: the amount in money units after the coin image.
CHUDBitLabel* MakeSaleAgentPriceCell(CHUDListView* view, std::int64_t price);

// The first two cells of an offer's row `key`: the offer's slot (the row's data, read back by the panels'
// selection) and the item's name.
void AddSaleAgentRowHead(CHUDListView* view, int key, const ConsignmentGoodsRecord& offer, const std::string& utf8Name);

// The row's position in the view's inner window, -1 when the view does not hold it (the panels select it
// again there after a rebuild).
int SaleAgentRowIndex(CHUDListView* view, const CHUDListViewItem* row);
