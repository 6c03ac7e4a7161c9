// One mall goods cell: its slot, name, price with the currency icon, discount badge, buy, try-on and
// selection controls (each may be missing from a layout), and the free functions that fill, empty, show
// and hide it. The cell's goods id also sits in the window data of its slot, buy, try and radio, so a
// click handler finds the goods from the control it gets.
#pragma once

#include <cstdint>

class CHUDButton;
class CHUDLabel;
class CHUDRadioButton;
class CHUDWindow;
class HUDSlot;
struct MallGoodsRecord;

struct MallGoodsView {
    std::int32_t goodsId = 0; // 0: the cell is empty
    HUDSlot* m_pSlot = nullptr;
    CHUDButton* m_pBtnBuy = nullptr;
    CHUDButton* m_pBtnTry = nullptr;
    CHUDLabel* m_pLblName = nullptr;
    CHUDLabel* m_pLblPrice = nullptr;
    CHUDWindow* m_pPicMoneyType = nullptr;
    CHUDWindow* m_pPicDiscountSpr = nullptr;
    CHUDRadioButton* m_pRad = nullptr;
};

// The layout names of a cell's controls; each gets the cell's two-digit number appended.
struct MallGoodsViewNames {
    const char* slot;
    const char* name;
    const char* price;
    const char* discount;
    const char* moneyType;
    const char* buy;
    const char* tryOn;
    const char* radio;
};

// Finds cell `index`'s controls among the owner's windows (the slot is made not draggable); false, with
// the load-failure line of the first missing one, when one is missing.
bool BindGoodsView(MallGoodsView& view, CHUDWindow* owner, const MallGoodsViewNames& names, int index,
                   const char* file, int line);

// Fills every present control from the goods; the goods must outlive what the slot shows. Answers the
// goods id.
std::int32_t FillGoodsView(MallGoodsView& view, const MallGoodsRecord& goods);
void ClearGoodsView(MallGoodsView& view);
void ShowGoodsView(MallGoodsView& view, bool show);

// The price by the goods' currency; kinds without a price rule (10, 0, above 11) leave the label alone.
void SetGoodsPriceText(CHUDLabel* label, const MallGoodsRecord& goods);
void SetCurrencyAmountText(CHUDLabel* label, std::int32_t coinType, std::int32_t amount);
// The string-table text of the key with the amount as its one number.
void SetKeyedAmountText(CHUDLabel* label, const char* key, std::int32_t amount);
// "name X count" of the item template; an unknown template leaves the label alone.
void SetItemCountPriceText(CHUDLabel* label, std::int32_t itemTemplateId, std::int32_t count);
// Shows the currency's icon, or hides the window for a currency without one.
void SetMoneyTypePicture(CHUDWindow* window, std::int32_t coinType);
// The discount badge "HUD\Sprite\MallSpr\discount_<percent>.spr", looping; hidden without a discount.
void SetDiscountSprite(CHUDWindow* window, std::int32_t discount, bool isDiscount);
