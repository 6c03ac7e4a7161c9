/*
 * Draws mall goods into cells and is shared by several dialogs. BindGoodsView finds a numbered
 * cell's controls once; after that FillGoodsView and ClearGoodsView switch the cell between goods
 * and empty, writing the goods id or 0 both to the view and to the window data its click handlers
 * read. The price, icon and badge helpers work on single controls and accept null, so a view with
 * just a slot, a name and a price can be filled by the same code.
 */
#include "GuiInterfaces/mall/MallGoodsView.h"
#include <cstdio>

#include <string>
#include <type_traits>

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/MallGoodsRecord.h"
#include "game/common/utlCurrency.h"
#include "game/richtext/TooltipConventions.h"
#include "game/mall/MallGoodsList.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"

namespace {

const ItemTemplate* Template(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(id) : nullptr;
}

void SetUserWord(CHUDWindow* window, std::int32_t value) {
    if (window) window->SetWindowData(value);
}

} // namespace

std::int32_t FillGoodsView(MallGoodsView& view, const MallGoodsRecord& goods) {
    if (view.m_pLblName) {
        // The template gives only the quality colour; the caption is the name in the goods record,
        // so an unknown item still gets its name but keeps the label's former colour.
        if (const ItemTemplate* item = Template(goods.itemTemplateId)) {
            if (const CHUDColorStyle* style = CHUDRes_Instance().GetColorStyle(ItemQualityColorStyle(item->quality)))
                view.m_pLblName->SetColorStyle(style);
        }
        view.m_pLblName->SetCaptionUTF8(goods.goodsName.c_str());
    }
    if (view.m_pBtnBuy) view.m_pBtnBuy->Enable(1);
    if (view.m_pRad) view.m_pRad->Enable(1);
    // Set on each fill in both directions, since the cell may have held goods with the opposite
    // answer before.
    if (view.m_pBtnTry) view.m_pBtnTry->Show(goods.previewItemId != 0 && IsTryOnItem(goods.previewItemId) ? 1 : 0);
    SetGoodsPriceText(view.m_pLblPrice, goods);
    SetMoneyTypePicture(view.m_pPicMoneyType, goods.coinType);
    if (view.m_pSlot) {
        view.m_pSlot->Enable(1);
        // The slot object is made from the address of the record, so the caller must keep that
        // record in place until the slot is cleared or filled again.
        view.m_pSlot->SetObject(MakeTemplateItemSlotObject(&goods));
    }
    SetDiscountSprite(view.m_pPicDiscountSpr, goods.discountPrice, goods.isDiscount);
    view.goodsId = goods.goodsId;
    SetUserWord(view.m_pRad, goods.goodsId);
    SetUserWord(view.m_pSlot, goods.goodsId);
    SetUserWord(view.m_pBtnBuy, goods.goodsId);
    SetUserWord(view.m_pBtnTry, goods.goodsId);
    return goods.goodsId;
}

void ClearGoodsView(MallGoodsView& view) {
    // Id 0 marks the cell as empty, and the window data below gets the same 0, so a late click on
    // a control finds no goods.
    view.goodsId = 0;
    if (view.m_pBtnBuy) view.m_pBtnBuy->Enable(0);
    if (view.m_pBtnTry) view.m_pBtnTry->Show(0);
    if (view.m_pLblName) view.m_pLblName->SetCaption(CHUDString());
    if (view.m_pLblPrice) view.m_pLblPrice->SetCaption(CHUDString());
    if (view.m_pSlot) {
        // Drops the object made from the goods record, so the owner may free its records once the
        // cell is cleared.
        view.m_pSlot->SetObject(nullptr);
        view.m_pSlot->Enable(0);
    }
    if (view.m_pRad) {
        view.m_pRad->Enable(0);
        view.m_pRad->SetCheck(0);
    }
    SetUserWord(view.m_pRad, 0);
    SetUserWord(view.m_pSlot, 0);
    SetUserWord(view.m_pBtnBuy, 0);
    SetUserWord(view.m_pBtnTry, 0);
}

void ShowGoodsView(MallGoodsView& view, bool show) {
    // Shows the try button and the currency icon whatever the goods are. A fill has to follow a
    // show, or a button that FillGoodsView had hidden would stay visible.
    CHUDWindow* windows[] = {view.m_pSlot,         view.m_pLblName,       view.m_pLblPrice,
                             view.m_pBtnBuy,       view.m_pBtnTry,        view.m_pPicMoneyType,
                             view.m_pPicDiscountSpr, view.m_pRad};
    for (CHUDWindow* window : windows)
        if (window) window->Show(show ? 1 : 0);
}

void SetGoodsPriceText(CHUDLabel* label, const MallGoodsRecord& goods) {
    if (!label) return;
    const std::int32_t price = static_cast<std::int32_t>(GetGoodsEffectivePrice(goods));
    switch (goods.coinType) {
        case kCurrencyGold:
        case kCurrencyGoldTicket:
        case kCurrencySilver:
        case kCurrencySilverTicket:
        case kCurrencyScore:
            SetCurrencyAmountText(label, goods.coinType, price);
            break;
        case kCurrencyGlory: SetKeyedAmountText(label, "IDS_HINT_REWARD_HONOR", price); break;
        case kCurrencyCampContribution: SetKeyedAmountText(label, "IDS_DLG_MISSION_CAMPCONT", price); break;
        case kCurrencyGuildContribution: SetKeyedAmountText(label, "IDS_DLG_MISSION_GUILDCONT", price); break;
        case kCurrencyFamilyContribution: SetKeyedAmountText(label, "IDS_DLG_SOCIAL_DEVOTION", price); break;
        // Here the price is not an amount but the template id of the item to pay with;
        // priceTokenNum carries the amount.
        case kCurrencyToken: SetItemCountPriceText(label, price, goods.priceTokenNum); break;
        default: break;
    }
}

void SetCurrencyAmountText(CHUDLabel* label, std::int32_t coinType, std::int32_t amount) {
    if (!label) return;
    CHUDString text;
    FormatCurrency(text, coinType, amount, 0);
    label->SetCaption(text);
}

void SetKeyedAmountText(CHUDLabel* label, const char* key, std::int32_t amount) {
    if (!label) return;
    // A text with a placeholder is formatted with the amount; a bare name such as "Honor" with 50
    // becomes "Honor 50".
    const std::wstring& format = GetHUDString(key);
    CHUDString text;
    // The mission pages use some of these texts as bare names ("阵营贡献"): the amount then follows the name.
    if (format.find(L'%') == std::wstring::npos)
        text = CHUDString(format + L" " + std::to_wstring(amount));
    else
        FormatTextW(text, format, amount);
    label->SetCaption(text);
}

void SetItemCountPriceText(CHUDLabel* label, std::int32_t itemTemplateId, std::int32_t count) {
    if (!label) return;
    const ItemTemplate* item = Template(itemTemplateId);
    if (!item) return;
    std::string text;
    FormatTextA(text, "%s X %d", item->name, count);
    if (text.size() > 127) text.resize(127);
    label->SetCaptionUTF8(text.c_str());
}

void SetMoneyTypePicture(CHUDWindow* window, std::int32_t coinType) {
    if (!window) return;
    const int style = GetCurrencyIconStyle(static_cast<std::uint8_t>(coinType));
    if (style == 0) {
        window->Show(0);
        return;
    }
    // Needed because the previous goods in the cell may have had a currency without an icon, which
    // hid the window.
    window->Show(1);
    window->SetBGStyle(CHUDRes_Instance().GetBGStyle(style));
}

void SetDiscountSprite(CHUDWindow* window, std::int32_t discount, bool isDiscount) {
    if (!window) return;
    // The flag decides, not the number, so a leftover discount value draws no badge. A discount of
    // 80 loads "discount_80.spr".
    if (!isDiscount) {
        window->ShowSprite(0);
        return;
    }
    window->SetSprite("HUD\\Sprite\\MallSpr\\discount_" + std::to_string(discount) + ".spr");
    window->SetSpriteLoop(1);
    window->ShowSprite(1);
}

bool BindGoodsView(MallGoodsView& view, CHUDWindow* owner, const MallGoodsViewNames& names, int index,
                   const char* file, int line) {
    char number[8];
    // Cell numbers are padded to two digits: index 7 turns "DlgMall_Slot" into "DlgMall_Slot07",
    // and a layout must name its controls that way.
    std::snprintf(number, sizeof number, "%02d", index);
    auto bind = [&](auto*& target, const char* name, const char* member) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(target)>>;
        // The control class is taken from the type of the member being bound, so a new member
        // needs no class named here. The file and line are the caller's, which makes the failure
        // point at the dialog and not at this helper.
        target = BindDialogControl<T>(owner, (std::string(name) + number).c_str(), member, file, line);
        return target != nullptr;
    };
    // The chain stops at the first missing control, and the members after it keep their former
    // values. The view is therefore usable only when the result is true.
    if (!bind(view.m_pSlot, names.slot, "m_pSlot") || !bind(view.m_pLblName, names.name, "m_pLblName") ||
        !bind(view.m_pLblPrice, names.price, "m_pLblPrice") ||
        !bind(view.m_pPicDiscountSpr, names.discount, "m_pPicDiscountSpr") ||
        !bind(view.m_pPicMoneyType, names.moneyType, "m_pPicMoneyType") ||
        !bind(view.m_pBtnBuy, names.buy, "m_pBtnBuy") || !bind(view.m_pBtnTry, names.tryOn, "m_pBtnTry") ||
        !bind(view.m_pRad, names.radio, "m_pRad"))
        return false;
    view.m_pSlot->SetDraggable(0);
    return true;
}
