/*
 * Sells one goods record at a time. Open copies the record, writes its price, name, binding and
 * slot, and shows the dialog for a count of 1; OnCountChanged then recolours the count and
 * reprices it as the player types. The Enter key and the OK button both end in MallBuy_OnOK, which
 * reads the count again, checks permission, money and bag room in that order, and sends the order.
 * Money goods use payMoney_ and the pair coinType_ and unitPrice_, while contribution and token
 * goods use payValue_.
 */
#include "GuiInterfaces/mall/MallBuyGui.h"
#include "GuiInterfaces/mall/MallGoodsView.h"

#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/DlgMoneyInputBox.h"
#include "game/items/ItemLocations.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "GuiInterfaces/mall/DlgInsufGold.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "game/common/utlCurrency.h"
#include "game/richtext/TooltipConventions.h"
#include "game/mall/MallGoodsList.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "platform/VirtualKeys.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

MallBuyGui* g_pMallBuyGui = nullptr;

namespace {

constexpr const char* kMallBuyGuiSourceFile = "MallBuyGui";
constexpr int kColourNormal = 10000;
constexpr int kColourBadCount = 1107;
constexpr int kColourShort = 1210;
constexpr std::int32_t kErrorNotAllowed = 389;
constexpr std::int32_t kErrorBagFull = 322;

void SetColour(CHUDWindow* window, int style) {
    if (window) window->SetColorStyle(CHUDRes_Instance().GetColorStyle(style));
}

const ItemTemplate* Template(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(id) : nullptr;
}

// Whether the player holds the total in the currency (tickets may also be paid in gold or silver).
bool HasEnough(std::uint8_t coinType, std::uint64_t total) {
    // Clamped before the signed cast: a total of 2^63 or more would turn negative and count as
    // affordable.
    const auto need = static_cast<std::int64_t>(total > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : total);
    switch (coinType) {
        case kCurrencyGold: return need <= GetGold();
        // Either purse must cover the whole total, since the two are not added. For 500, holding
        // 300 tickets and 600 gold is enough, but 300 tickets and 400 gold is not.
        case kCurrencyGoldTicket: return need <= GetGoldTicket() || need <= GetGold();
        case kCurrencySilver: return need <= GetSilver();
        case kCurrencySilverTicket: return need <= GetSilverTicket() || need <= GetSilver();
        case kCurrencyScore: return need <= GetPlayerScore();
        // Other kinds have no balance here, so only a total of 0 passes.
        default: return need <= 0;
    }
}

} // namespace

MallBuyGui::MallBuyGui() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pMallBuyGui = this;
}

MallBuyGui::~MallBuyGui() {
    if (g_pMallBuyGui == this) g_pMallBuyGui = nullptr;
}

int MallBuyGui::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(HUDSlot, slot_, "DlgMall_Buy_Slot", kMallBuyGuiSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, ok_, "DlgMall_Buy_Button_OK", kMallBuyGuiSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, cancel_, "DlgMall_Buy_Button_Cancel", kMallBuyGuiSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, count_box_, "DlgMall_Buy_NumberEditBox", kMallBuyGuiSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, name_, "DlgMall_Buy_Label_Name", kMallBuyGuiSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, payMoney_, "DlgMall_Buy_PayMoney", kMallBuyGuiSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, bind_, "DlgMall_Buy_Label_Bind", kMallBuyGuiSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, pleaseInput_, "DlgMall_Buy_Label_PleaseInputNumber", kMallBuyGuiSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, payValue_, "DlgMall_Buy_Label_PayValue", kMallBuyGuiSourceFile);
    // The controls are used unchecked from here on, so the binds above must have succeeded before
    // this line is reached.
    slot_->SetDraggable(0);
    ok_->BindNativeEvent(this, HUDEvent::Click, &MallBuyGui::OnOkClicked);
    cancel_->BindNativeEvent(this, HUDEvent::Click, &MallBuyGui::OnCancel);
    count_box_->BindNativeEvent(this, HUDEvent::TextChanged, &MallBuyGui::OnCountChanged);
    Show(0);
    return 1;
}

void MallBuyGui::Show(int flag) {
    CHUDDialog::Show(flag);
    // An invalid count leaves OK disabled, so showing the dialog again has to enable it for the
    // fresh count.
    if (ok_) ok_->Enable(1);
}

void MallBuyGui::Open(const MallGoodsRecord* goods, int origin) {
    if (!goods) return;
    // The caller's record may be a local that dies after this call, so the dialog works from its
    // own copy from here on.
    goods_ = *goods;
    hasGoods_ = true;
    const ItemTemplate* item = Template(goods_.itemTemplateId);
    if (!item) return;
    if (payMoney_) payMoney_->SetCaption(CHUDString());
    if (payValue_) payValue_->SetCaption(CHUDString());
    const std::uint64_t price = GetGoodsEffectivePrice(goods_);
    switch (goods_.coinType) {
        case kCurrencyGold:
        case kCurrencyGoldTicket:
        case kCurrencySilver:
        case kCurrencySilverTicket:
        case kCurrencyScore:
            // Set for money goods only. Other goods leave the previous values standing, which is
            // why OnCountChanged compares the currencies before it reprices.
            coinType_ = static_cast<std::uint8_t>(goods_.coinType);
            unitPrice_ = price;
            WriteMoneyPrice(1);
            break;
        case kCurrencyGlory:
        case kCurrencyCampContribution:
        case kCurrencyGuildContribution:
        case kCurrencyFamilyContribution: {
            static const char* const keys[] = {"IDS_HINT_REWARD_HONOR", "IDS_DLG_MISSION_CAMPCONT",
                                               "IDS_DLG_MISSION_GUILDCONT", "IDS_DLG_SOCIAL_DEVOTION"};
            // The currency picks the text by its distance from kCurrencyGlory, so the four kinds
            // must stay consecutive and in the order of the keys.
            SetKeyedAmountText(payValue_, keys[goods_.coinType - kCurrencyGlory], static_cast<std::int32_t>(price));
            break;
        }
        case kCurrencyToken:
            // For token goods the price is the item template id of the token, and priceTokenNum is
            // how many of them are due.
            if (const ItemTemplate* token = Template(static_cast<std::int32_t>(price))) {
                std::string text;
                FormatTextA(text, "%s X %d", token->name, goods_.priceTokenNum);
                if (payValue_) payValue_->SetCaptionUTF8(text.c_str());
            }
            break;
        default:
            break;
    }
    if (bind_) {
        if (item->bindKind == 1) bind_->SetCaption(GetHUDString("IDS_DLGNPCSHOP_ITEM_USE_BIND"));
        else if (item->bindKind == 2) bind_->SetCaption(GetHUDString("IDS_DLGNPCSHOP_ITEM_OWN_BIND"));
        else bind_->SetCaption(CHUDString());
    }
    if (name_) {
        name_->SetCaptionUTF8(item->name.c_str());
        SetColour(name_, ItemQualityColorStyle(item->quality));
    }
    if (slot_) {
        // The slot object is made from the member copy, not from the caller's pointer, because the
        // slot goes on showing it after Open returns.
        slot_->SetObject(MakeTemplateItemSlotObject(&goods_));
        slot_->SetSlotEnabled(0);
    }
    count_ = 1;
    if (count_box_) {
        count_box_->SetText(CHUDString(L"1"));
        SetColour(count_box_, kColourNormal);
    }
    origin_ = origin;
    Show(1);
    // Focus goes to the count after the dialog is shown, so the player can type a number and press
    // Enter at once.
    if (count_box_) SetFocusWindow(count_box_);
}

void MallBuyGui::WriteMoneyPrice(std::int64_t count) {
    // coinType_ is 0 until money goods have been opened once, so there is no unit price to
    // multiply yet.
    if (!payMoney_ || coinType_ == 0) return;
    const std::uint64_t total = static_cast<std::uint64_t>(count) * unitPrice_;
    CHUDString text;
    FormatMoney(text, static_cast<std::int64_t>(total), false, coinType_ == kCurrencyScore ? 5 : 0);
    payMoney_->SetCaption(text + GetCurrencyName(coinType_));
    // The colour is a hint and blocks nothing; the purchase itself is decided by CheckMoney in
    // MallBuy_OnOK.
    SetColour(payMoney_, HasEnough(coinType_, total) ? kColourNormal : kColourShort);
}

void MallBuyGui::OnCountChanged(CHUDEventArgs*) {
    if (!count_box_) return;
    count_ = DlgMoneyInputBox::LeadingNumber(count_box_->GetText());
    const bool valid = count_ >= 1 && count_ <= kMaxCount;
    SetColour(count_box_, valid ? kColourNormal : kColourBadCount);
    if (ok_) ok_->Enable(valid ? 1 : 0);
    // Only money goods have a money price; the others keep their value text.
    if (goods_.coinType == coinType_) WriteMoneyPrice(count_ > 0 ? count_ : 1);
}

void MallBuyGui::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_RETURN) {
        msg.handledBy = this;
        // Enter obeys the button's state, so a count marked invalid cannot be ordered from the
        // keyboard either.
        if (ok_ && ok_->IsEnable()) MallBuy_OnOK();
        return;
    }
    if (msg.virtualKey == platform::VK_ESCAPE) {
        msg.handledBy = this;
        Show(0);
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void MallBuyGui::OnOkClicked(CHUDEventArgs*) { MallBuy_OnOK(); }
void MallBuyGui::OnCancel(CHUDEventArgs*) { Show(0); }

void MallBuyGui::MallBuy_OnOK() {
    if (!purchasesAllowed_) {
        PromptService_Instance().ShowErrorMessage(kErrorNotAllowed);
        return;
    }
    if (!hasGoods_ || !count_box_) return;
    // Taken from the box again instead of from count_, and range-checked here too, so the order
    // does not depend on OnCountChanged having run.
    const std::int32_t count = DlgMoneyInputBox::LeadingNumber(count_box_->GetText());
    if (count < 1 || count > kMaxCount) return;
    const std::uint64_t total = static_cast<std::uint64_t>(count) * GetGoodsEffectivePrice(goods_);
    // CheckMoney shows its own prompt when it refuses, so this only has to stop.
    if (!DlgInsufGold::CheckMoney(goods_.coinType, total)) return;
    const ItemTemplate* item = Template(goods_.itemTemplateId);
    if (!item) return;
    // Room is counted in empty slots, with a negative count raised to 0 because it would become
    // huge when unsigned. With 2 free slots and a stack size of 20 the room is 40, so 41 pieces
    // are refused even if a started stack could take one. Without the item store the room is 0.
    std::uint64_t room =
        g_pItemDAO ? static_cast<std::uint64_t>(std::max(0, g_pItemDAO->CountFreeSlots(ItemContainer::kBag))) : 0;
    if (item->stackSize > 0) room *= static_cast<std::uint64_t>(item->stackSize);
    if (static_cast<std::uint64_t>(count) > room) {
        PromptService_Instance().ShowErrorMessage(kErrorBagFull);
        return;
    }
    MessageWriterHolder message = NewGameMessage(6, kMsgMallBuy);
    if (message) {
        // The server reads the fields in this order: goods id, then count. No price is sent.
        message->PutBits(static_cast<std::uint32_t>(goods_.goodsId), 32);
        message->PutBits(static_cast<std::uint32_t>(count), 32);
        SendToServer(message, 0);
    }
    Show(0);
}
