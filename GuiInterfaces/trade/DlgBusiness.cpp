/*
 * Runs the market window from server messages: an inventory notice sets cash and market, fills the
 * rows and shows the dialog, and an action response ends a pending trade or asks about it again.
 * Goods are numbered by their position among the list entries that match the market, and the same
 * number finds the price, the kept slot object and the goods to buy, so a page is only an offset
 * of ten. A sell holds selling_ from its question until a response, a refusal, a failed send or
 * hiding the dialog clears it, and meanwhile no other trade starts.
 */
#include "GuiInterfaces/trade/DlgBusiness.h"
#include "game/common/DialogLinks.h"

#include <limits>
#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "GuiInterfaces/trade/DlgBusiness_Buy.h"
#include "datalayer/CBusinessSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/hints/HintText.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"
#include "scene/ActionRules.h"
#include "scene/PlayerMgr.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"
#include "shell/RefuseCutMessage.h"

DlgBusiness* g_pDlgBusiness = nullptr;

namespace {

constexpr const char* kDlgBusinessSourceFile = "DlgBusiness";
constexpr std::uint32_t kMsgInventoryNotify = 543;
constexpr std::uint32_t kMsgActionResponse = 545;
constexpr std::uint32_t kMsgTradeServerFinish = 386;
constexpr std::uint32_t kDlgBusinessMessages[] = {kMsgInventoryNotify, kMsgActionResponse, kMsgLogout, kMsgShopServerFinish,
                                       kMsgTradeServerFinish};
// The one response result that keeps a pending trade open for a new question.
constexpr std::uint8_t kPriceChanged = 2;

const CBusinessSpec::MarketPrice* FindPrice(std::int32_t position) {
    return g_pBusinessSpec ? g_pBusinessSpec->FindMarketPrice(position) : nullptr;
}

std::size_t PriceCount() {
    return g_pBusinessSpec ? g_pBusinessSpec->GetMarketPrices().size() : 0;
}

// An empty slot is fine here: dynamic_cast turns a null pointer into null, and the result is then
// null as well.
const ItemTemplate* TemplateOf(const SlotObject* object) {
    auto* item = dynamic_cast<const ItemSlotObject*>(object);
    return item && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->GetTemplateId()) : nullptr;
}

// A trade goods' base price and goods id live in the template's first two kind values.
std::int32_t BasePrice(const ItemTemplate& t) {
    return t.k1;
}
std::int32_t GoodsId(const ItemTemplate& t) {
    return t.k2;
}

} // namespace

DlgBusiness::DlgBusiness() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgBusiness = this;
    // The callback goes through the global instead of capturing this, so once the destructor has
    // cleared the global it returns 0 and does not reach into a destroyed dialog.
    DialogLinks::Get().businessMarketValue = []() -> std::int32_t {
        return g_pDlgBusiness ? g_pDlgBusiness->GetMarketValue() : 0;
    };
    for (std::uint32_t id : kDlgBusinessMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgBusiness::OnMessage));
}

DlgBusiness::~DlgBusiness() {
    for (std::uint32_t id : kDlgBusinessMessages) DataLayer_Instance().Unsubscribe(id, this);
    ReleaseObjects();
    // Cleared only when it still names this object, so destroying an older dialog does not unhook
    // a newer one.
    if (g_pDlgBusiness == this) g_pDlgBusiness = nullptr;
}

int DlgBusiness::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, help_, "DlgBusiness_BtnHelp", kDlgBusinessSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, close_, "DlgBusiness_BtnClose", kDlgBusinessSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, pageDown_, "DlgBusiness_BtnPageDown", kDlgBusinessSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, pageUp_, "DlgBusiness_BtnPageUp", kDlgBusinessSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, pageLabel_, "DlgBusiness_LblPage", kDlgBusinessSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, cashLabel_, "DlgBusiness_Lbl", kDlgBusinessSourceFile);
    for (int i = 0; i < kRows; ++i) {
        Row& row = rows_[i];
        // The control name is built from the row number with two digits: row 3 looks for
        // "DlgBusiness_Slot03".
        const auto bind = [this, i](const char* format, const char* member) {
            const std::string name = platform::FormatNarrow(format, i);
            const std::string what = platform::FormatNarrow(member, i);
            return BindDialogControl<CHUDWindow>(this, name.c_str(), what.c_str(), kDlgBusinessSourceFile, __LINE__);
        };
        // The controls are looked up as plain windows and cast here, so one of the wrong type
        // becomes null and makes the check below fail the initialisation with 0.
        row.buy = dynamic_cast<CHUDButton*>(bind("DlgBusiness_BtnBuy%02d", "m_pBtnBuy[%d]"));
        row.slot = dynamic_cast<HUDSlot*>(bind("DlgBusiness_Slot%02d", "m_pSlot[%d]"));
        row.name = dynamic_cast<CHUDLabel*>(bind("DlgBusiness_LblName%02d", "m_pLblName[%d]"));
        row.price = dynamic_cast<CHUDLabel*>(bind("DlgBusiness_LblPrice%02d", "m_pLblPrice[%d]"));
        if (!row.buy || !row.slot || !row.name || !row.price) return 0;
        // Button and slot both carry the row on the page, the button as window data and the slot
        // as slotIndex. Neither is a goods position; BuyRow adds the page offset, so these values
        // never change when the page turns.
        row.buy->SetWindowData(i);
        row.buy->BindNativeEvent(this, HUDEvent::Click, &DlgBusiness::OnBuy);
        row.slot->slotTag = kGoodsContainer;
        row.slot->slotIndex = i;
        row.slot->SetDraggable(0);
        row.slot->BindNativeEvent(this, HUDSlot::kEventRightClick, &DlgBusiness::OnSlotRightClick);
    }
    BindDialogHelp(help_, this);
    close_->BindNativeEvent(this, HUDEvent::Click, &DlgBusiness::OnClose);
    pageDown_->BindNativeEvent(this, HUDEvent::Click, &DlgBusiness::OnPageDown);
    pageUp_->BindNativeEvent(this, HUDEvent::Click, &DlgBusiness::OnPageUp);
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Showing and hiding

void DlgBusiness::Show(int flag) {
    // The finish message and the status reset belong to the change from visible to hidden, so the
    // test comes before the base call. A Show(0) on a dialog that is already hidden, as on logout,
    // sends nothing.
    if (!flag && IsVisible()) {
        SendToServer(NewGameMessage(6, kMsgTradeFinish), 0);
        PlayerMgr::SetGameStatus(kBusinessStatus, false);
    }
    CHUDDialog::Show(flag);
}

void DlgBusiness::OnShow() {
    if (g_pDlgPackage) {
        g_pDlgPackage->Show(1);
        g_pDlgPackage->PlaceBeside(this);
    }
    // Paired with LeaveRule in OnHide.
    EnterRule(kRule);
    CHUDDialog::OnShow();
}

void DlgBusiness::OnHide() {
    LeaveRule(kRule);
    // Hiding gives up a pending buy or sell. Without this a flag left set would block every trade
    // after the next opening.
    if (g_pDlgBusiness_Buy && g_pDlgBusiness_Buy->IsBuying()) g_pDlgBusiness_Buy->CancelBuy();
    selling_ = false;
    CloseSellBox();
    CHUDDialog::OnHide();
}

void DlgBusiness::OnKeyDown(CHUDKeyMsg& msg) {
    // Escape takes the same way out as the close button, so the server is told here too.
    if (msg.virtualKey == platform::VK_ESCAPE) {
        Show(0);
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgBusiness::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgBusiness::CloseSellBox() {
    // sellBox_ is cleared before OnCancel, so a nested call made during the cancel finds nothing
    // left to close.
    CHUDDialog* box = sellBox_;
    sellBox_ = nullptr;
    if (box) box->OnCancel();
}

// ---------------------------------------------------------------------------------------------------
// Messages

int DlgBusiness::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgInventoryNotify: {
            if (!reader) break;
            // The fields are read into locals first, and the members change only after both
            // checks, so a refused message leaves the old cash and market in place.
            const std::uint32_t cash = reader->TakeBits(32);
            const std::uint32_t market = reader->TakeBits(32);
            const std::uint32_t flag = reader->TakeBits(8);
            if (RefuseCutMessage(*reader, messageId, "DlgBusiness") || RefuseCutIntake(messageId, "DlgBusiness"))
                break;
            cash_ = cash;
            market_ = static_cast<std::int32_t>(market);
            // A nonzero flag keeps the rows and the page and renews only the prices. Zero builds
            // the rows anew from page 1, which needs market_ to be set already because the goods
            // are filtered by it.
            if (flag)
                RefreshPrices();
            else
                Rebuild();
            std::wstring text;
            cashLabel_->SetCaption(FormatTextW(text, GetHUDString("IDS_DLG_BUSINESS_CASHVALUE"), cash_));
            // Shown last, when the cash and the rows have been updated.
            Show(1);
            break;
        }
        case kMsgActionResponse: {
            if (!reader) break;
            const std::uint32_t unitPrice = reader->TakeBits(32);
            const std::uint32_t result = reader->TakeBits(8);
            if (reader->Overrun()) break;
            if (result == kPriceChanged) {
                OnPriceChanged(unitPrice);
            } else {
                // Whatever other result came, the pending buy or sell is over and a new trade may
                // start; the unit price is not used.
                if (g_pDlgBusiness_Buy && g_pDlgBusiness_Buy->IsBuying()) g_pDlgBusiness_Buy->CancelBuy();
                selling_ = false;
            }
            break;
        }
        case kMsgLogout:
            Show(0);
            break;
        case kMsgShopServerFinish:
        case kMsgTradeServerFinish:
            if (reader) {
                const std::uint32_t reason = reader->TakeBits(32);
                if (!reader->Overrun()) OnServerFinish(reason);
            }
            break;
        default:
            break;
    }
    return 1;
}

void DlgBusiness::OnServerFinish(std::uint32_t reason) {
    // Reasons 2 to 5 index the error table from 0, so reason 4 shows error 285; the range check
    // guards that index. The status test drops finish messages that arrive while the player is not
    // trading here.
    if (!HasGameStatus(kBusinessStatus) || reason < 2 || reason > 5) return;
    static constexpr std::int32_t kErrors[] = {281, 283, 285, 287};
    if (g_pDlgPackage) g_pDlgPackage->SetAllSlotsEnabled(1);
    if (g_pDlgBusiness_Buy) g_pDlgBusiness_Buy->Show(0);
    Show(0);
    PromptService_Instance().ShowErrorMessage(kErrors[reason - 2]);
}

// ---------------------------------------------------------------------------------------------------
// Goods rows

void DlgBusiness::KeepObject(int position, SlotObject* object) {
    // The new reference is taken before the old one is released, so storing the same object again
    // at its position cannot destroy it in between. A null object is kept as a null entry.
    if (object) object->AddRef();
    auto it = objects_.find(position);
    if (it != objects_.end()) {
        if (it->second) it->second->Release();
        it->second = object;
    } else {
        objects_.emplace(position, object);
    }
}

void DlgBusiness::ReleaseObjects() {
    for (auto& [position, object] : objects_)
        if (object) object->Release();
    objects_.clear();
}

void DlgBusiness::EmptyRow(int row) {
    // The buy button is left as it is. A click on an emptied row does nothing, because BuyRow
    // refuses a slot without an object.
    rows_[row].slot->SetObject(nullptr);
    rows_[row].name->SetCaption(CHUDString());
    rows_[row].price->SetCaption(CHUDString());
}

void DlgBusiness::WritePage() {
    // page_ counts from 0, the label from 1.
    pageLabel_->SetCaption(platform::FormatWide(L"%d", page_ + 1));
}

void DlgBusiness::Rebuild() {
    if (!g_pDataTemplate || !rows_[0].slot) return;
    const std::vector<BusinessGoodsRecord>& list = g_pDataTemplate->GetBusinessGoodsList();
    // An empty list leaves the rows, the page and the kept objects untouched.
    if (list.empty()) return;
    page_ = 0;
    WritePage();
    int position = 0;
    for (const BusinessGoodsRecord& goods : list) {
        if (goods.market != market_ || goods.kind != kShownGoodsKind) continue;
        // Objects are made for all pages at once, but only the first ten go into rows. With 23
        // matching goods, positions 0 to 9 are shown now and 10 to 22 wait in objects_ until
        // ShowPage looks them up.
        const int p = position++;
        const ItemTemplate* t = g_pDataTemplate->GetItemTemplate(goods.itemTemplateId);
        if (!t) continue; // a missing template still takes its position
        SlotObject* object = MakeItemTemplateSlotObject(t);
        KeepObject(p, object);
        if (p < kRows) {
            rows_[p].slot->SetObject(object);
            rows_[p].name->SetCaption(hints::Wide(t->name));
        }
    }
    // With 7 matching goods this empties rows 7, 8 and 9; with ten or more it does nothing.
    for (int row = position; row < kRows; ++row) EmptyRow(row);
    // Prices come after the slots, because the percentage takes the base price from the item in
    // the row's slot.
    RefreshPrices();
}

std::int32_t DlgBusiness::GoodsTemplateAt(int position) const {
    if (!g_pDataTemplate || position < 0) return 0;
    // Counts with the same filter as Rebuild, so a position means the same goods in both. A change
    // to one filter has to be made in the other.
    int p = 0;
    for (const BusinessGoodsRecord& goods : g_pDataTemplate->GetBusinessGoodsList()) {
        if (goods.market != market_ || goods.kind != kShownGoodsKind) continue;
        if (p++ == position) return goods.itemTemplateId;
    }
    return 0;
}

void DlgBusiness::RefreshPrices() {
    // Nothing is touched when the page begins past the end of the price list: page_ 2 needs at
    // least 21 prices.
    if (!rows_[0].slot || static_cast<std::size_t>(page_) * kRows >= PriceCount()) return;
    for (int i = 0; i < kRows; ++i) {
        const CBusinessSpec::MarketPrice* price = FindPrice(page_ * kRows + i);
        if (!price) {
            rows_[i].buy->Enable(0);
            continue;
        }
        const auto unit = static_cast<std::uint32_t>(price->unitPrice);
        const ItemTemplate* t = TemplateOf(rows_[i].slot->GetObject());
        // With no template the unit price stands in for the base price, which gives 100 percent.
        const std::int64_t base = t ? BasePrice(*t) : static_cast<std::int64_t>(unit);
        std::wstring text;
        // The test also keeps the division from a zero divisor. Unit price 120 on a base of 80
        // gives 12000 / 80 = 150; the product is formed in 64 bits so that it cannot overflow, and
        // a fraction is dropped.
        if (base > 0) {
            // The price as a percentage of the base price.
            const std::uint64_t percent = std::uint64_t{unit} * 100 / static_cast<std::uint64_t>(base);
            FormatTextW(text, GetHUDString("IDS_DLG_BUSINESS_PRICE"), unit, static_cast<std::uint32_t>(percent));
        } else {
            // No base price: no percentage.
            text = platform::FormatWide(L"%u", unit);
        }
        rows_[i].price->SetCaption(text);
        rows_[i].buy->Enable(1);
    }
}

void DlgBusiness::PageDown() {
    // The number of prices, not of goods, limits the pages. Leaving the first page takes at least
    // 11 prices, since 10 >= 10 still stops.
    if (static_cast<std::size_t>(page_ + 1) * kRows >= PriceCount()) return;
    ++page_;
    ShowPage();
}

void DlgBusiness::PageUp() {
    // The second test matters when the price list has shrunk: with no prices left, paging back is
    // refused too.
    if (page_ <= 0 || static_cast<std::size_t>(page_ - 1) * kRows >= PriceCount()) return;
    --page_;
    ShowPage();
}

// The buy buttons keep their state.
void DlgBusiness::ShowPage() {
    WritePage();
    for (int i = 0; i < kRows; ++i) {
        const int position = page_ * kRows + i;
        const CBusinessSpec::MarketPrice* price = FindPrice(position);
        // Looked up with find, because operator[] would add a null entry for each position without
        // goods.
        auto it = objects_.find(position);
        SlotObject* object = it != objects_.end() ? it->second : nullptr;
        const ItemTemplate* t = TemplateOf(object);
        // A price without goods shows an empty row.
        if (!price || !t) {
            EmptyRow(i);
            continue;
        }
        rows_[i].price->SetCaption(platform::FormatWide(L"%d", price->unitPrice));
        rows_[i].slot->SetObject(object);
        rows_[i].name->SetCaption(hints::Wide(t->name));
    }
}

void DlgBusiness::OnPageDown(CHUDEventArgs*) {
    PageDown();
}

void DlgBusiness::OnPageUp(CHUDEventArgs*) {
    PageUp();
}

// ---------------------------------------------------------------------------------------------------
// Buying and selling

bool DlgBusiness::SendAction(std::uint32_t action, std::uint32_t container, std::int64_t total, std::uint32_t where,
                             std::uint32_t count) {
    // The total arrives in 64 bits so that it can be checked before it is narrowed: 3 goods at
    // 2,000,000,000 make 6,000,000,000, more than 4,294,967,295, and the request is refused
    // instead of carrying a wrapped price.
    if (total < 0 || total > std::numeric_limits<std::uint32_t>::max()) return false;
    MessageWriterHolder message = NewGameMessage(6, kMsgActionRequest);
    if (!message) return false;
    // The order of the five values is the layout of the message, each 32 bits wide.
    for (std::uint32_t v : {action, container, static_cast<std::uint32_t>(total), where, count})
        message->PutBits(v, 32);
    SendToServer(message, 0);
    return true;
}

void DlgBusiness::BuyRow(int row) {
    // One trade at a time: while a buy or a sell is pending the click is dropped without a
    // message.
    if (!g_pDlgBusiness_Buy || g_pDlgBusiness_Buy->IsBuying() || selling_) return;
    if (row < 0 || row >= kRows || !rows_[row].slot->GetObject()) return;
    const ItemTemplate* t = TemplateOf(rows_[row].slot->GetObject());
    if (!t) return;
    // The buy dialog gets the goods position, not the row: row 4 with page_ 2 is 24.
    g_pDlgBusiness_Buy->Open(*t, rows_[row].name->GetCaption(), row + page_ * kRows, cash_);
}

void DlgBusiness::OnBuy(CHUDEventArgs* args) {
    if (args && args->sender) BuyRow(static_cast<int>(args->sender->GetWindowData()));
}

void DlgBusiness::OnSlotRightClick(CHUDEventArgs* args) {
    auto* slot = args ? dynamic_cast<HUDSlot*>(args->sender) : nullptr;
    if (slot) BuyRow(slot->slotIndex);
}

// Works out the price from the item's base price and the market's factors, asks the player, checks
// the bag again and only then sends the request. The call spans the whole life of the question, so
// everything needed afterwards is copied beforehand.
void DlgBusiness::SellItem(std::int32_t bagSlot) {
    if ((g_pDlgBusiness_Buy && g_pDlgBusiness_Buy->IsBuying()) || selling_) return;
    const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(CItemDAO::kBag, bagSlot) : nullptr;
    const ItemTemplate* t = item && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->templateId) : nullptr;
    if (!item || !t) return;
    if (t->kind != kTradeGoodsKind) {
        PromptService_Instance().ShowErrorMessage(16305);
        return;
    }
    const std::int32_t count = item->count;
    const std::int32_t base = BasePrice(*t);
    // The first sell factor for the goods decides. A base of 100 and a factor of 1.5 give an
    // expected price of 150; when no factor fits, it stays 0 and the price record is looked up for
    // market 0.
    std::int32_t expected = 0;
    std::int32_t market = 0;
    if (g_pBusinessSpec) {
        for (const CBusinessSpec::SellFactor& f : g_pBusinessSpec->GetSellFactors()) {
            if (f.goodsId != GoodsId(*t)) continue;
            expected = static_cast<std::int32_t>(static_cast<float>(base) * f.factor);
            market = market_;
            break;
        }
    }
    const BusinessPrice* price = g_pDataTemplate->GetBusinessPrice(market, GoodsId(*t));
    // The unit price named in the question: expected 150 with a price factor of 0.5 gives 75, with
    // any fraction dropped. Without a price record it is 0.
    const std::uint32_t shown =
        price ? static_cast<std::uint32_t>(static_cast<float>(static_cast<std::uint32_t>(expected)) * price->factor) : 0;
    // Widened before the multiplication, so a large stack cannot overflow; 4 items at 75 make 300.
    const std::int64_t total = static_cast<std::int64_t>(count) * shown;
    std::wstring text;
    if (base > 0) {
        const std::uint64_t percent = std::uint64_t{shown} * 100 / static_cast<std::uint32_t>(base);
        FormatTextW(text, GetHUDString("IDS_DLGNPCBUSINESS_BUY_INFO"), count, hints::Wide(t->name),
                    static_cast<std::uint32_t>(percent), platform::FormatWide(L"%I64d", total));
    } else {
        FormatTextW(text, GetHUDString("IDS_DLGNPCBUSINESS_BUY_INFO_NOBASE"), count, hints::Wide(t->name),
                    platform::FormatWide(L"%I64d", total));
    }
    CloseSellBox();
    // Set before the question opens, because the player can still reach the bag meanwhile and a
    // second sell must be refused.
    selling_ = true;
    // Copies, since the item record may be replaced or gone by the time the player answers.
    const std::string key = item->guid;
    const std::int32_t templateId = item->templateId;
    // Frames keep running while the question is open and may destroy this dialog. The token is
    // held in a local, so it can be tested without touching a member.
    const std::weak_ptr<const char> alive = GetLifeToken();
    const bool agreed =
        HUDAskConsent(text, CHUDString(), CHUDMessageBox::kOK | CHUDMessageBox::kCancel, {&sellBox_, alive});
    // Has to stand before any member access; after destruction even resetting sellBox_ would write
    // to freed memory.
    if (alive.expired()) return;
    sellBox_ = nullptr;
    // Only the goods asked about, as many as were asked about, are sold.
    if (!agreed || !SameGoodsInBag(bagSlot, key, templateId, count)) {
        selling_ = false;
        return;
    }
    // After a successful send selling_ stays true until the server's response, so no second trade
    // overlaps this one.
    if (!SendAction(1, CItemDAO::kBag, static_cast<std::int64_t>(count) * expected, static_cast<std::uint32_t>(bagSlot),
                    static_cast<std::uint32_t>(count))) {
        selling_ = false;
        return;
    }
    // A price-change response brings only the new unit price, so the rest of the request is
    // remembered here for OnPriceChanged to send again.
    sellCount_ = count;
    sellSlot_ = bagSlot;
    sellKey_ = key;
    sellTemplate_ = templateId;
}

bool DlgBusiness::SameGoodsInBag(std::int32_t bagSlot, const std::string& key, std::int32_t templateId,
                                 std::int32_t count) const {
    const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(CItemDAO::kBag, bagSlot) : nullptr;
    // All three must match. If a stack of 10 is split to 6 while the question is open, the key may
    // still agree but the count does not, and nothing is sent.
    return item && item->guid == key && item->templateId == templateId && item->count == count;
}

void DlgBusiness::OnPriceChanged(std::uint32_t unitPrice) {
    // A pending buy is answered by the buy dialog itself; the remainder concerns only a pending
    // sell.
    if (g_pDlgBusiness_Buy && g_pDlgBusiness_Buy->IsBuying()) g_pDlgBusiness_Buy->OnPriceChanged(unitPrice);
    if (!selling_) return;
    CloseSellBox();
    // Each question takes a number. If this one is 1 and a further response raises the counter to
    // 2, this call sees the difference when it resumes and leaves, so sellBox_ and selling_ stay
    // with the newer question.
    const unsigned asked = ++sellQuestions_;
    const std::weak_ptr<const char> alive = GetLifeToken();
    const bool agreed = HUDAskConsent(GetHUDString("IDS_DLGNPCSHOP_PRICECHANGE_SELLCONFIR"), CHUDString(),
                                      CHUDMessageBox::kYes | CHUDMessageBox::kNo, {&sellBox_, alive});
    if (alive.expired()) return;
    // Another price change came while the question was open and asked again: that one answers the sell.
    if (asked != sellQuestions_) return;
    // When the player agrees, 4 items at a new price of 80 go out with a total of 320, and
    // selling_ stays set so that another price change can ask once more. A refusal, changed goods
    // or a failed send ends the sell here.
    sellBox_ = nullptr;
    // The new unit price, for the count and the bag slot of the request it answers, while they still
    // hold the goods asked about.
    if (!agreed || !SameGoodsInBag(sellSlot_, sellKey_, sellTemplate_, sellCount_) || !SendAction(1, CItemDAO::kBag, static_cast<std::int64_t>(sellCount_) * unitPrice,
                               static_cast<std::uint32_t>(sellSlot_), static_cast<std::uint32_t>(sellCount_)))
        selling_ = false;
}
