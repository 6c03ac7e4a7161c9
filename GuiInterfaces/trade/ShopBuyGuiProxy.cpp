/*
 * Runs the dialog that asks how many units of one shop entry to buy, and sends the purchase. Open
 * checks the requirement, stores the goods id and item id, and fills the controls for one unit.
 * From then on ShownGoods finds the entry by those two ids whenever it is needed, so a list sent
 * again changes the prices or makes the goods count as gone, but does not switch the dialog to
 * other goods. Typing goes through OnTextChanged to ShowPrices and sets whether OK is enabled;
 * OnOk looks the goods up once more, checks the bag's room and sends the request.
 */
#include "GuiInterfaces/trade/ShopBuyGuiProxy.h"

#include <string>

#include "GuiInterfaces/chat/DlgChatInput.h"
#include "GuiInterfaces/chat/DlgChatItemTips.h"
#include "GuiInterfaces/chat/DlgChatP2P.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CShopManage.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/ShopGoodsRecord.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "game/richtext/GuiRecordEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichItemLink.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/TooltipConventions.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"
#include "services/text/FormatText.h"
#include "shell/PromptService.h"

// Set by the constructor and null until then.
ShopBuyGuiProxy* g_pShopBuyGuiProxy = nullptr;

namespace {

constexpr const char* kShopBuyGuiProxySourceFile = "ShopBuyGuiProxy";
constexpr int kEditLength = 3;
constexpr int kTextFontStyle = 10000;
constexpr int kTokenLinkKind = 2; // an item link of a template id

// The index is a place in the current list, good only at the moment of the call; Open uses it once
// and keeps ids afterwards.
const ShopGoodsRecord* GoodsAt(std::uint16_t index) {
    return g_pShopManage ? g_pShopManage->GetShopGoods(index) : nullptr;
}

// The goods of the current shop with that id showing that item, wherever the list has them now.
const ShopGoodsRecord* GoodsWithId(std::uint16_t goodsId, std::int32_t itemTemplateId) {
    // A null result covers three cases alike: no shop, no such id, and an id that is now used for
    // another item.
    const ShopRecord* shop = g_pShopManage ? g_pShopManage->GetCurrentShop() : nullptr;
    if (!shop) return nullptr;
    for (std::uint32_t i = 0, n = shop->GetGoodsCount(); i < n; ++i) {
        const ShopGoodsRecord* goods = shop->GetGoodsAt(i);
        // The first entry with the id settles the search. If it now shows a different item the
        // goods count as gone, so the player does not buy something other than what the dialog
        // displays.
        if (goods && goods->goodsId == goodsId) return goods->itemTemplateId == itemTemplateId ? goods : nullptr;
    }
    return nullptr;
}

const ItemTemplate* TemplateOf(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(id) : nullptr;
}

void SetStyle(CHUDWindow* window, int style) {
    if (window) window->SetColorStyle(CHUDRes_Instance().GetColorStyle(style));
}

// One paragraph: the text (formatted with the number) in the colour, then the token's item link.
std::string TokenMarkup(const char* key, std::int64_t number, int colourStyle, std::int32_t token) {
    // The caption and the token format are joined before formatting, so the number is filled in
    // once for the whole text.
    std::wstring text;
    FormatTextW(text, GetHUDString(key) + GetHUDString("IDS_SHOPBUYGUIPROXY_TOKEN_FMT"), number);
    std::string markup = RichMarkup_Open(3);
    std::string element;
    RichMarkup_String(element, 0, platform::WideToUtf8(text), CHUDRes_Instance().GetColor(colourStyle),
                      kTextFontStyle);
    markup += element;
    element.clear();
    RichMarkup_Item(element, 0, kTokenLinkKind, &token);
    markup += element;
    markup += RichMarkup_Close(3);
    return markup;
}

} // namespace

ShopBuyGuiProxy::ShopBuyGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pShopBuyGuiProxy = this;
}

ShopBuyGuiProxy::~ShopBuyGuiProxy() {
    // The pointer is cleared only while it still names this dialog; if another instance has been
    // constructed since, that one stays reachable.
    if (g_pShopBuyGuiProxy == this) g_pShopBuyGuiProxy = nullptr;
}

int ShopBuyGuiProxy::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(HUDSlot, m_ui.pSlot, "DlgNPCShop_Buy_Slot", kShopBuyGuiProxySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.pBtnOK, "DlgNPCShop_Buy_Button_OK", kShopBuyGuiProxySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.pBtnCancel, "DlgNPCShop_Buy_Button_Cancel", kShopBuyGuiProxySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDNumberEditBox, m_ui.pEditBox, "DlgNPCShop_Buy_NumberEditBox", kShopBuyGuiProxySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.pLblItemName, "DlgNPCShop_Buy_Label_Name", kShopBuyGuiProxySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.pLblMoney[0], "DlgNPCShop_Buy_PayMoney0", kShopBuyGuiProxySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.pLblMoney[1], "DlgNPCShop_Buy_PayMoney1", kShopBuyGuiProxySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.pLblBind, "DlgNPCShop_Buy_Label_Bind", kShopBuyGuiProxySourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.pLblPlease, "DlgNPCShop_Buy_Label_PleaseInputNumber", kShopBuyGuiProxySourceFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.pRichPay, "DlgNPCShop_Buy_Label_PayValue", kShopBuyGuiProxySourceFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.pRichLeft, "DlgNPCShop_Buy_Label_PayValue_Left", kShopBuyGuiProxySourceFile);
    // The limit is on digits, three at most. The value itself is held to 1..kMaxCount by
    // OnTextChanged and again by OnOk.
    m_ui.pEditBox->SetLengthLimit(kEditLength);
    m_ui.pEditBox->BindNativeEvent(this, HUDEvent::TextChanged, &ShopBuyGuiProxy::OnTextChanged);
    m_ui.pBtnOK->BindNativeEvent(this, HUDEvent::Click, &ShopBuyGuiProxy::OnOk);
    m_ui.pBtnCancel->BindNativeEvent(this, HUDEvent::Click, &ShopBuyGuiProxy::OnCancel);
    m_ui.pSlot->SetDraggable(0);
    // The slot only displays the goods: it can be neither dragged nor used.
    m_ui.pSlot->SetSlotEnabled(0);
    for (RichDocument* rich : {m_ui.pRichPay, m_ui.pRichLeft}) {
        rich->BindNativeEvent(this, RichItemLink::kEventClick, &ShopBuyGuiProxy::OnLinkClick);
        rich->BindNativeEvent(this, RichItemLink::kEventCtrlClick, &ShopBuyGuiProxy::OnLinkCtrlClick);
    }
    return 1;
}

int ShopBuyGuiProxy::CheckGoodsRequirement(const ShopGoodsRecord& goods) {
    // Only the first requirement entry is tested. Results 1 to 3 become the number of the message
    // Open shows; any other result gives 0, which lets the dialog open.
    const ShopGoodsRecord::Requirement& r = goods.requirements[0];
    switch (CheckGoodsCondition(GoodsCondition{r.kind, r.first, r.second})) {
        case 1: return 379;
        case 2: return 380;
        case 3: return 391;
        default: return 0;
    }
}

void ShopBuyGuiProxy::Open(std::uint16_t goodsIndex) {
    // A second call while the dialog is up is ignored, so the goods and the count being typed stay
    // as they are. The slot test covers a dialog whose controls are not bound yet.
    if (IsVisible() || !m_ui.pSlot) return;
    for (CHUDLabel* label : m_ui.pLblMoney) label->SetCaption(CHUDString());
    m_ui.pRichPay->Clear();
    m_ui.pRichLeft->Clear();
    // Cleared before the checks that can return early. A refused opening then leaves ShownGoods
    // null instead of pointing at the goods of an earlier opening.
    hasGoods_ = false;
    const ShopGoodsRecord* goods = GoodsAt(goodsIndex);
    const ItemTemplate* t = goods ? TemplateOf(goods->itemTemplateId) : nullptr;
    if (!goods || !t) return;
    if (const int error = CheckGoodsRequirement(*goods)) {
        PromptService_Instance().ShowErrorMessage(error);
        return;
    }
    // The list may come again in another order, or without these goods, while the count is typed: the
    // dialog keeps what names the goods, not their place in the list.
    goodsId_ = goods->goodsId;
    itemTemplateId_ = goods->itemTemplateId;
    hasGoods_ = true;
    // ShowPrices finds the goods through ShownGoods, so both ids and hasGoods_ must be set before
    // this call.
    ShowPrices(1);
    ShowBinding(*goods);
    ItemSlotObject* object = MakeShopItemSlotObject(t);
    // The number on the slot is the items in one unit: a bundle of 5 shows 5, a single item shows
    // nothing.
    if (object && goods->bundleSize > 1) object->SetCountText(platform::FormatWide(L"%d", goods->bundleSize));
    m_ui.pSlot->SetObject(object);
    if (CHUDInput* input = CHUDInput_Existing())
        if (CHUDDesktop* screen = input->GetActiveScreen()) screen->ActivateDialog(this);
    m_ui.pEditBox->SetFocus(1);
    m_ui.pEditBox->SetText(CHUDString(L"1"));
    // An earlier opening may have ended on a count out of range, which leaves the box in the
    // out-of-range colour and OK disabled. The colour is reset here and the button at the end.
    SetStyle(m_ui.pEditBox, kCountStyle);
    m_ui.pLblItemName->SetCaption(hints::Wide(t->name));
    SetStyle(m_ui.pLblItemName, ItemQualityColorStyle(t->quality));
    Show(1);
    m_ui.pBtnOK->Enable(1);
}

// Looked up anew on each call instead of keeping a record pointer, which could dangle once the
// shop's list is replaced.
const ShopGoodsRecord* ShopBuyGuiProxy::ShownGoods() const {
    return hasGoods_ ? GoodsWithId(goodsId_, itemTemplateId_) : nullptr;
}

// Any kind other than 1 or 2 empties the label, so the text of earlier goods does not remain.
void ShopBuyGuiProxy::ShowBinding(const ShopGoodsRecord& goods) {
    const char* bind = goods.bindKind == 1   ? "IDS_DLGNPCSHOP_ITEM_USE_BIND"
                       : goods.bindKind == 2 ? "IDS_DLGNPCSHOP_ITEM_OWN_BIND"
                                             : nullptr;
    m_ui.pLblBind->SetCaption(bind ? GetHUDString(bind) : CHUDString());
}

void ShopBuyGuiProxy::ShowListedGoods() {
    // Gone from the list, the goods keep what they showed: OK then buys nothing.
    const ShopGoodsRecord* goods = IsVisible() ? ShownGoods() : nullptr;
    if (!goods) return;
    ShowBinding(*goods);
    // The prices and the slot's count of items for the count typed, as when it is typed.
    OnTextChanged(nullptr);
}

void ShopBuyGuiProxy::ShowPrices(std::int64_t units) {
    const ShopGoodsRecord* goods = ShownGoods();
    if (!goods) return;
    // A list sent again may have changed the goods' prices: each label shows only a price they have now.
    for (CHUDLabel* label : m_ui.pLblMoney) label->SetCaption(CHUDString());
    m_ui.pRichPay->Clear();
    m_ui.pRichLeft->Clear();
    // Each of the three entries is one part of the price. An amount of 250 with 3 units gives 750;
    // the amount is widened to 64 bits before multiplying, so a large price does not overflow 32
    // bits.
    for (int i = 0; i < 3; ++i) {
        const ShopGoodsRecord::Price& price = goods->prices[i];
        // An entry with no currency or a zero amount is not in use and leaves its label empty.
        if (price.currency == 0 || price.amount == 0) continue;
        const std::int64_t total = static_cast<std::int64_t>(price.amount) * units;
        if (price.currency == ShopGoodsRecord::kItemCurrency) {
            // Without item data the player counts as owning none, and the price appears in the
            // not-enough colour.
            const std::int64_t owned =
                g_pItemDAO ? g_pItemDAO->CountItemsByTemplate(CItemDAO::kBag, price.itemTemplateId, CItemDAO::kAny) : 0;
            // There is one pair of fields for a price in items, so a later item entry replaces
            // what an earlier one showed.
            m_ui.pRichPay->Clear();
            m_ui.pRichPay->AppendMarkup(TokenMarkup("IDS_SHOPBUYGUIPROXY_TOTAL", total,
                                                    owned < total ? kNotEnoughStyle : kCountStyle,
                                                    price.itemTemplateId));
            m_ui.pRichLeft->Clear();
            m_ui.pRichLeft->AppendMarkup(TokenMarkup("IDS_SHOPBUYGUIPROXY_LEFT", owned, kCountStyle,
                                                     price.itemTemplateId));
        } else if (price.currency <= 8 && i < 2) {
            // The dialog has money labels for the first two entries only.
            CHUDString text;
            FormatCurrency(text, price.currency, total, 0);
            // The label follows the entry's position, not the number of money prices: if entry 0
            // is an item price, entry 1 still goes to the second label. The colour only warns; it
            // does not disable OK.
            m_ui.pLblMoney[i]->SetCaption(text);
            SetStyle(m_ui.pLblMoney[i], HasEnoughCurrency(price.currency, total) ? kCountStyle : kNotEnoughStyle);
        }
    }
}

void ShopBuyGuiProxy::OnTextChanged(CHUDEventArgs*) {
    std::int64_t n = m_ui.pEditBox->GetNumber();
    if (n >= 1 && n <= kMaxCount) {
        SetStyle(m_ui.pEditBox, kCountStyle);
        m_ui.pBtnOK->Enable(1);
    } else {
        SetStyle(m_ui.pEditBox, kOutOfRangeStyle);
        m_ui.pBtnOK->Enable(0);
        // A count of 0 shows the price of one unit instead of nothing, while OK stays disabled. A
        // count that is too high is priced as typed.
        if (n == 0) n = 1;
    }
    ShowPrices(n);
    const ShopGoodsRecord* goods = ShownGoods();
    // Items are units times bundle size: 4 units of a bundle of 5 show 20 on the slot. A result of
    // 1 or less, or goods that are gone, clears the number.
    const std::int64_t items = goods ? n * goods->bundleSize : 0;
    if (SlotObject* object = m_ui.pSlot->GetObject())
        object->SetCountText(items > 1 ? platform::FormatWide(L"%I64d", items) : std::wstring());
}

void ShopBuyGuiProxy::OnOk(CHUDEventArgs*) {
    const ShopGoodsRecord* goods = ShownGoods();
    // Goods that were shown but have left the list close the dialog. If no goods were ever set,
    // the check further down returns and leaves it as it is.
    if (!goods && hasGoods_) {
        // Sold out, or the shop sent another list: only the goods the dialog shows are bought.
        platform::LogLine(platform::FormatNarrow(
            "ShopBuyGuiProxy: goods %u of item %d are no longer in the shop; not bought", unsigned{goodsId_},
            itemTemplateId_));
        Show(0);
        return;
    }
    const ItemTemplate* t = goods ? TemplateOf(goods->itemTemplateId) : nullptr;
    const int count = m_ui.pEditBox->GetNumber();
    // The count is tested again here, so the request does not depend on the state of the OK
    // button.
    if (!goods || !t || count < 1 || count > kMaxCount) return;
    const std::int64_t needed = static_cast<std::int64_t>(count) * goods->bundleSize;
    // Room is counted in free slots times the stack size; space left in partly filled stacks is
    // not included. For example, 3 units of a bundle of 20 need 60 places: with stacks of 50, one
    // free slot gives 50 and is refused, two give 100 and pass.
    const std::int64_t room =
        static_cast<std::int64_t>(g_pItemDAO ? g_pItemDAO->CountFreeSlots(CItemDAO::kBag) : 0) * t->stackSize;
    if (needed > room) {
        PromptService_Instance().ShowErrorMessage(322);
        return;
    }
    // The request names the goods by id and gives the count in units, not items, so the bundle
    // size is not multiplied in.
    RequestShop(DlgNpcShop::kBuy, DlgNpcShop::kGoodsContainer, goods->goodsId, count, false);
    Show(0);
}

void ShopBuyGuiProxy::OnCancel(CHUDEventArgs*) {
    Show(0);
}

void ShopBuyGuiProxy::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_ESCAPE) {
        Show(0);
        msg.handledBy = this;
        return;
    }
    if (msg.virtualKey == platform::VK_RETURN) {
        // Enter follows the button's state: with a count out of range nothing is bought, yet the
        // key is still marked as handled and does not reach the base dialog.
        if (m_ui.pBtnOK && m_ui.pBtnOK->IsEnable()) OnOk(nullptr);
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void ShopBuyGuiProxy::OnLinkClick(CHUDEventArgs* args) {
    // The cast gives null for absent arguments or another kind of event, and the click is then
    // ignored.
    auto* link = dynamic_cast<GuiRecordEvent*>(args);
    if (link && g_pDlgChatItemTips) g_pDlgChatItemTips->ShowLink(link->value, link->record.data());
}

void ShopBuyGuiProxy::OnLinkCtrlClick(CHUDEventArgs* args) {
    auto* link = dynamic_cast<GuiRecordEvent*>(args);
    if (!link) return;
    // An active private chat takes the link first; the general chat input gets it only when there
    // is none.
    if (DlgChatP2P* chat = DlgChatP2P::GetActive())
        chat->InsertLink(link->value, link->record.data());
    else if (g_pDlgChatInput)
        g_pDlgChatInput->InsertLink(link->value, link->record.data());
}
