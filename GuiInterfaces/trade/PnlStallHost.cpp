#include "GuiInterfaces/trade/PnlStallHost.h"

#include <memory>
#include <string>
#include <vector>

#include "GuiInterfaces/common/DialogControl.h"
#include "game/items/HeldItem.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "GuiInterfaces/trade/DlgBusiness.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/trade/DlgStallHost_Mode.h"
#include "GuiInterfaces/trade/DlgStall_SetUniPrice.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CStallSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/LocalObject.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichDocument.h"
#include "game/screens/UIProfiles.h"
#include "game/screens/UIProfile.h"
#include "game/trade/StallPrices.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDMultilineInputBox.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

namespace {

constexpr const char* kPnlStallHostSourceFile = "PnlStallHost";
constexpr std::uint32_t kMsgStateChange = 661;    // INLMSG_PERSONALSHOP_STATE_CHANGE
constexpr std::uint32_t kMsgNameResponse = 662;   // INLMSG_PERSONALSHOP_NAME_RESPONSE
constexpr std::uint32_t kMsgGainMoney = 674;      // INLMSG_PERSONALSHOP_GAINMONEY
constexpr std::uint32_t kPnlStallHostMessages[] = {kMsgLogin,         kMsgNameResponse,  kMsgStateChange,
                                       kMsgMessageUpdate, kMsgClearMessages, kMsgGainMoney};
constexpr int kBoardBarId = 5101;
constexpr int kHostBarId = 5102;
constexpr int kBagMode = 1;
constexpr int kYesNo = 6;
constexpr int kNameBoxFlags = 25;
constexpr int kAnswerOk = 1;
constexpr std::uint8_t kBoundBit = 2;
constexpr const char* kSalePrices = "SalePrice";
constexpr const char* kBuyPrices = "BuyPrice";

std::wstring Money(std::int64_t amount) {
    CHUDString text;
    FormatMoneyCached(text, amount, false, kCurrencySilver);
    return text;
}

std::wstring CountText(std::int32_t count) {
    return count > 1 ? platform::FormatWide(L"%d", count) : std::wstring();
}

const ItemTemplate* Template(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(id) : nullptr;
}

std::vector<std::string> PriceList(std::int32_t kind) {
    std::vector<std::string> list;
    g_ProfileAccount.GetStringList(kind != 0 ? kSalePrices : kBuyPrices, list);
    return list;
}

void RememberPrice(std::int32_t kind, std::int32_t templateId, std::int32_t unitPrice) {
    const std::vector<std::string> list = stall::RememberPrice(PriceList(kind), templateId, unitPrice);
    g_ProfileAccount.SetStringList(kind != 0 ? kSalePrices : kBuyPrices, list);
    g_ProfileAccount.Save();
}

} // namespace

PnlStallHost::PnlStallHost(CHUDWindow* parent) : StallPage(parent) {
    for (std::uint32_t id : kPnlStallHostMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlStallHost::OnMessage));
}

PnlStallHost::~PnlStallHost() {
    for (std::uint32_t id : kPnlStallHostMessages) DataLayer_Instance().Unsubscribe(id, this);
}

bool PnlStallHost::OnLayoutLoaded() {
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const int index = row * kColumns + column;
            auto* slot = dynamic_cast<HUDSlot*>(
                FindWindowByName(platform::FormatNarrow("DlgStallHost_Sale_Slot_%d_%d", row, column).c_str()));
            if (!slot) return false;
            slot->slotTag = kSlotKind;
            slot->slotIndex = index;
            slot->SetDraggable(0);
            slot->BindNativeEvent(this, HUDEvent::LeftPressed, &PnlStallHost::OnSlotPress);
            slot->BindNativeEvent(this, HUDSlot::kEventRightClick, &PnlStallHost::OnSlotUse);
            slots_[index] = slot;
        }
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblBillboard, "DlgStallHost_Sale_LblBillboard", kPnlStallHostSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblUnitPrice, "DlgStallHost_Sale_LblUnitPrice", kPnlStallHostSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblTotalPrice, "DlgStallHost_Sale_LblTotalPrice", kPnlStallHostSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLBHostMessage, "DlgStallHost_Sale_LBHostMessage", kPnlStallHostSourceFile);
    ZOR_BIND_PANEL_CONTROL(RichDocument, m_pRblBuyerMessage, "DlgStallHost_Sale_RblBuyerMessage", kPnlStallHostSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnBillboardEdit, "DlgStallHost_Sale_BtnBillboardEdit", kPnlStallHostSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnMode, "DlgStallHost_Sale_BtnMode", kPnlStallHostSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnGetDown, "DlgStallHost_Sale_BtnGetDown", kPnlStallHostSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnPrice, "DlgStallHost_Sale_BtnPrice", kPnlStallHostSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnBegin, "DlgStallHost_Sale_BtnBegin", kPnlStallHostSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnEdit, "DlgStallHost_Sale_BtnEdit", kPnlStallHostSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnCleanUp, "DlgStallHost_Sale_BtnCleanUp", kPnlStallHostSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblAllMoney, "DlgStallHost_Sale_Lbl", kPnlStallHostSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblAllItemPrice, "DlgStallHost_Sale_Lbl1", kPnlStallHostSourceFile);
    m_pBtnBillboardEdit->BindNativeEvent(this, HUDEvent::Click, &PnlStallHost::OnBillboardEdit);
    m_pBtnMode->BindNativeEvent(this, HUDEvent::Click, &PnlStallHost::OnMode);
    m_pBtnGetDown->BindNativeEvent(this, HUDEvent::Click, &PnlStallHost::OnTakeDown);
    m_pBtnPrice->BindNativeEvent(this, HUDEvent::Click, &PnlStallHost::OnPrice);
    m_pBtnBegin->BindNativeEvent(this, HUDEvent::Click, &PnlStallHost::OnBegin);
    m_pBtnEdit->BindNativeEvent(this, HUDEvent::Click, &PnlStallHost::OnMessageEdit);
    m_pBtnCleanUp->BindNativeEvent(this, HUDEvent::Click, &PnlStallHost::OnCleanUp);
    board_.Attach(this, m_pRblBuyerMessage, kBoardBarId);
    ChatManager::Instance().BindLinkHandlers(m_pRblBuyerMessage);
    hostMessageBar_ = StallBoard::MakeBar(this, m_pLBHostMessage, kHostBarId);
    return true;
}

CHUDButton* PnlStallHost::GetButton(const char* name) const {
    return dynamic_cast<CHUDButton*>(const_cast<PnlStallHost*>(this)->FindWindowByName(name));
}

bool PnlStallHost::IsOpen() const {
    return g_pDlgStallHost && g_pDlgStallHost->IsState(DlgStallHost::kStateOpen);
}

std::int32_t PnlStallHost::ListKind() const {
    return g_pDlgStallHost ? g_pDlgStallHost->GetListKind() : DlgStallHost::kSaleList;
}

// ---------------------------------------------------------------------------------------------------
// The grid

void PnlStallHost::ClearGrid() {
    for (HUDSlot* slot : slots_) {
        if (!slot) continue;
        slot->Enable(0);
        slot->SetObject(nullptr);
        slot->SetSelected(0);
    }
    selected_ = -1;
    if (m_pLblUnitPrice) m_pLblUnitPrice->SetCaption(CHUDString());
    if (m_pLblTotalPrice) m_pLblTotalPrice->SetCaption(CHUDString());
}

SlotObject* PnlStallHost::MakeObject(std::int32_t kind, std::int32_t templateId, std::int32_t bagSlot) const {
    if (kind == CStallSpec::kSaleList) {
        const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(CItemDAO::kBag, bagSlot) : nullptr;
        return item ? MakeItemSlotObject(item, kBagMode) : nullptr;
    }
    return MakeItemTemplateSlotObject(Template(templateId));
}

void PnlStallHost::RefreshAll() {
    ClearGrid();
    if (!g_pStallSpec || !m_pBtnBegin || g_pStallSpec->GetMyStall().StyleCount() == 0) return;
    if (const StallStyleRecord* style = g_pStallSpec->GetStyleRecord(g_pStallSpec->GetStallStyle())) {
        const StallStyleTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetStallStyleTemplate(style->templateId) : nullptr;
        if (t && t->usableSlots >= 0 && t->usableSlots <= kSlots)
            for (int i = 0; i < t->usableSlots; ++i) slots_[i]->Enable(1);
    } else if (const StallStyleRecord* fallback = g_pStallSpec->GetDefaultStyle()) {
        DlgStallHost::SendChangeStyle(fallback->styleId);
        PromptService_Instance().ShowErrorMessage(kErrStyleGone);
    }
    const std::int32_t kind = ListKind();
    for (const StallGoods& goods : g_pStallSpec->GetOwnGoodsList(kind)) {
        HUDSlot* slot = GetSlot(goods.slotIndex);
        SlotObject* object = slot ? MakeObject(kind, goods.itemTemplateId, goods.bagSlot) : nullptr;
        if (!object) continue;
        object->SetCountText(CountText(goods.count));
        slot->SetObject(object);
    }
    ShowMoneyTotal(kind == CStallSpec::kSaleList ? takenIn_ : paidOut_);
    const bool open = IsOpen();
    m_pBtnBegin->SetCaption(GetHUDString(open ? "IDS_DLG_STALLHOST_BTNSTOP" : "IDS_DLG_STALLHOST_BTNBEGIN"));
    m_pBtnBegin->SetTips(GetHUDString(open ? "IDS_DLG_STALLHOST_BTNSTOP_TIPS" : "IDS_DLG_STALLHOST_BTNBEGIN_TIPS"));
    ShowStallName();
    board_.UpdateScroll();
    StallBoard::FitLabelScroll(m_pLBHostMessage, hostMessageBar_);
    SetButtons();
}

void PnlStallHost::ShowMoneyTotal(std::uint64_t amount) {
    if (!m_pLblAllMoney || !m_pLblAllItemPrice) return;
    const bool sale = ListKind() == CStallSpec::kSaleList;
    m_pLblAllMoney->SetCaption(GetHUDString(sale ? "IDS_STALLHOST_LBL_SOLD_AllMONEY" : "IDS_STALLHOST_LBL_BOUGHT_AllMONEY"));
    const CHUDString& tip = GetHUDString(sale ? "IDS_STALLHOST_TIP_SOLD_AllMONEY" : "IDS_STALLHOST_TIP_BOUGHT_AllMONEY");
    m_pLblAllMoney->SetTips(tip);
    m_pLblAllItemPrice->SetTips(tip);
    m_pLblAllItemPrice->SetCaption(Money(stall::ClampShownTotal(amount)));
}

void PnlStallHost::RefreshSlot(int index) {
    HUDSlot* slot = GetSlot(index);
    if (!slot || !g_pStallSpec) return;
    const std::int32_t kind = ListKind();
    if (kind == CStallSpec::kBuyList) ShowMoneyTotal(paidOut_);
    const StallGoods* goods = g_pStallSpec->GetStallGoods(kind, index);
    if (!goods) {
        slot->SetObject(nullptr);
    } else if (!slot->GetObject()) {
        if (SlotObject* object = MakeObject(kind, goods->itemTemplateId, goods->bagSlot)) {
            object->SetCountText(CountText(goods->count));
            slot->SetObject(object);
        }
    } else if (goods->count == 0) {
        slot->SetObject(nullptr);
    } else {
        slot->GetObject()->SetCountText(CountText(goods->count));
    }
    ShowPrices();
    SetButtons();
}

void PnlStallHost::Select(int index) {
    selected_ = index;
    for (HUDSlot* slot : slots_)
        if (slot) slot->SetSelected(slot->slotIndex == index ? 1 : 0);
    ShowPrices();
    SetButtons();
}

void PnlStallHost::OnSlotPress(CHUDEventArgs* args) {
    if (auto* slot = args ? dynamic_cast<HUDSlot*>(args->sender) : nullptr) Select(slot->slotIndex);
}

void PnlStallHost::OnSlotUse(CHUDEventArgs* args) {
    auto* slot = args ? dynamic_cast<HUDSlot*>(args->sender) : nullptr;
    if (!slot) return;
    Select(slot->slotIndex);
    TakeDown();
}

void PnlStallHost::OnRightButtonDown(CHUDMouseMsg& msg) {
    StallPage::OnRightButtonDown(msg);
    Select(-1);
}

void PnlStallHost::ShowPrices() {
    if (!m_pLblUnitPrice || !m_pLblTotalPrice) return;
    const StallGoods* goods = selected_ >= 0 && g_pStallSpec ? g_pStallSpec->GetStallGoods(ListKind(), selected_) : nullptr;
    if (!goods) {
        m_pLblUnitPrice->SetCaption(CHUDString());
        m_pLblTotalPrice->SetCaption(CHUDString());
        return;
    }
    m_pLblUnitPrice->SetCaption(Money(goods->unitPrice));
    m_pLblTotalPrice->SetCaption(Money(std::int64_t{goods->count} * goods->unitPrice));
}

void PnlStallHost::SetButtons() {
    if (!m_pBtnBillboardEdit) return;
    const bool open = IsOpen();
    const bool goods = selected_ >= 0 && g_pStallSpec && g_pStallSpec->GetStallGoods(ListKind(), selected_);
    m_pBtnBillboardEdit->Enable(1);
    m_pBtnMode->Enable(open ? 0 : 1);
    m_pBtnEdit->Enable(open ? 0 : 1);
    m_pBtnGetDown->Enable(goods && !open ? 1 : 0);
    m_pBtnPrice->Enable(goods && !open ? 1 : 0);
}

void PnlStallHost::ShowStallName() {
    if (!m_pLblBillboard) return;
    const PlayerRecord* me = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (!me) return;
    std::wstring name = hints::Wide(me->stallName);
    if (name.size() > kNameChars) name = name.substr(0, kNameChars) + L"..";
    if (name.empty()) name = hints::Wide(me->name) + GetHUDString("IDS_DLG_STALLHOST_LBL_BILLBOARD");
    stallName_ = name;
    m_pLblBillboard->SetCaption(stallName_);
}

void PnlStallHost::AnnounceStall() {
    if (!g_pStallSpec) return;
    g_pStallSpec->SetStallTitle(hints::Utf8(stallName_));
    DlgStallHost::SendChangeStyle(g_pStallSpec->GetStallStyle());
}

// ---------------------------------------------------------------------------------------------------
// Putting goods up and taking them down

int PnlStallHost::ChooseTarget(int target) const {
    if (target != 0) return target;
    int free = 0;
    for (HUDSlot* slot : slots_)
        if (slot && slot->IsEnable() && !slot->GetObject()) ++free;
    if (free == 0) {
        PromptService_Instance().ShowErrorMessage(kErrNoFreeSlot);
        return -1;
    }
    if (selected_ > 0 && selected_ < kSlots && !slots_[selected_]->GetObject()) return selected_;
    for (int i = 0; i < kSlots; ++i)
        if (!slots_[i]->GetObject()) return i;
    return -1;
}

void PnlStallHost::PutItem(HUDSlot* source, int target) {
    const ItemInstanceRecord* item =
        source && g_pItemDAO ? g_pItemDAO->GetItem(CItemDAO::kBag, source->slotIndex) : nullptr;
    if (!item) return;
    const std::int32_t kind = ListKind();
    if (kind == CStallSpec::kBuyList) {
        AskForTemplate(item->templateId, target);
        return;
    }
    if (kind != CStallSpec::kSaleList) return;
    if (item->flags & kBoundBit) {
        PromptService_Instance().ShowErrorMessage(kErrBound);
        return;
    }
    if (item->timedFlag != 0) {
        PromptService_Instance().ShowErrorMessage(kErrTimed);
        return;
    }
    if (!Template(item->templateId)) return;
    const int slot = ChooseTarget(target);
    if (slot < 0) return;
    SetPrice(MakeItemSlotObject(item, kBagMode), kind, slot, item->templateId,
             stall::LookUpPrice(PriceList(kind), item->templateId), item->count, source->slotIndex);
}

void PnlStallHost::AskForTemplate(int itemTemplateId, int target) {
    const int slot = ChooseTarget(target);
    if (slot < 0 || ListKind() != CStallSpec::kBuyList) return;
    SlotObject* object = MakeItemTemplateSlotObject(Template(itemTemplateId));
    if (!object) return;
    SetPrice(object, CStallSpec::kBuyList, slot, itemTemplateId,
             stall::LookUpPrice(PriceList(CStallSpec::kBuyList), itemTemplateId), 1, -1);
}

void PnlStallHost::SetPrice(SlotObject* object, std::int32_t kind, int slot, std::int32_t templateId,
                            std::int32_t unitPrice, std::int32_t count, std::int32_t bagSlot) {
    const ItemTemplate* item = Template(templateId);
    if (!g_pDlgStall_SetUniPrice || !object || !item) {
        if (object && object->GetRefCount() == 0) object->Release();
        return;
    }
    // The price dialog runs whole frames, in which the bag may be sent again: the bag item is held, and
    // must still lie whole in its slot afterwards (a stack of another count is not the one priced).
    const HeldItem own(bagSlot >= 0 && g_pItemDAO ? g_pItemDAO->GetItem(CItemDAO::kBag, bagSlot) : nullptr);
    const std::weak_ptr<const char> alive = GetLifeToken();
    std::int32_t price = 0, given = 0;
    if (!g_pDlgStall_SetUniPrice->Ask(object, item, count, unitPrice, kind, price, given) || alive.expired()) return;
    if (bagSlot >= 0) {
        const ItemInstanceRecord* still = own.FindInPlace("stall price");
        if (!still || still->templateId != templateId) return;
    }
    if (g_pStallSpec) g_pStallSpec->SetStallGoods(kind, slot, templateId, price, given, bagSlot);
    RememberPrice(kind, templateId, price);
}

void PnlStallHost::OnPrice(CHUDEventArgs*) {
    if (selected_ < 0 || selected_ >= kSlots || !g_pDlgStallHost || !g_pDlgStallHost->IsState(DlgStallHost::kStateSetUp))
        return;
    const std::int32_t kind = ListKind();
    const StallGoods* goods = g_pStallSpec ? g_pStallSpec->GetStallGoods(kind, selected_) : nullptr;
    if (!goods) return;
    const StallGoods copy = *goods;
    SetPrice(MakeObject(kind, copy.itemTemplateId, copy.bagSlot), kind, selected_, copy.itemTemplateId,
             copy.unitPrice, copy.count, copy.bagSlot);
}

void PnlStallHost::TakeDown() {
    if (selected_ < 0 || selected_ >= kSlots || !g_pDlgStallHost || !g_pDlgStallHost->IsState(DlgStallHost::kStateSetUp) ||
        !slots_[selected_]->GetObject())
        return;
    MessageWriterHolder message = NewGameMessage(6, kMsgRemoveGoods);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(ListKind()), 32);
    message->PutBits(static_cast<std::uint32_t>(selected_), 32);
    SendToServer(message, 0);
}

void PnlStallHost::OnTakeDown(CHUDEventArgs*) {
    TakeDown();
}

// ---------------------------------------------------------------------------------------------------
// Buttons

void PnlStallHost::OnBegin(CHUDEventArgs*) {
    if (IsOpen()) {
        const std::weak_ptr<const char> alive = GetLifeToken();
        const bool stop =
            HUDAskConsent(GetHUDString("IDS_DLG_STALLHOST_STOPCONFIRM"), CHUDString(), kYesNo, {&box_, alive});
        if (alive.expired()) return;
        box_ = nullptr;
        if (stop) DlgStallHost::SendOperation(DlgStallHost::kOpStop);
        return;
    }
    const LocalObject* me = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerObject() : nullptr;
    if (!me || me->activityState == LocalObject::kStallOpen) return;
    if (g_pDlgBusiness && g_pDlgBusiness->IsVisible()) return;
    CHUDString fee;
    FormatMoney(fee, kBeginFee, false, kCurrencySilverTicket);
    std::wstring text;
    FormatTextW(text, GetHUDString("IDS_DLG_STALLHOST_BEGINCONFIRM"), fee);
    const std::weak_ptr<const char> alive = GetLifeToken();
    const bool begin = HUDAskConsent(text, CHUDString(), kYesNo, {&box_, alive});
    if (alive.expired()) return;
    box_ = nullptr;
    if (begin) DlgStallHost::SendOperation(DlgStallHost::kOpBegin);
}

void PnlStallHost::OnMode(CHUDEventArgs*) {
    if (!g_pDlgStallHost_Mode) return;
    g_pDlgStallHost_Mode->Fill();
    g_pDlgStallHost_Mode->ShowModal();
}

void PnlStallHost::OnBillboardEdit(CHUDEventArgs*) {
    CHUDString typed;
    const std::weak_ptr<const char> alive = GetLifeToken();
    const int answer = HUDInputBox(typed, GetHUDString("IDS_DLG_STALLHOST_LBLEDIT_BILLBOARD"), CHUDString(),
                                   kNameBoxFlags, CHUDString(), static_cast<int>(kNameChars), {&box_, alive});
    if (alive.expired()) return;
    box_ = nullptr;
    if (answer == kAnswerOk && g_pStallSpec) g_pStallSpec->SetStallTitle(hints::Utf8(typed));
}

void PnlStallHost::OnMessageEdit(CHUDEventArgs*) {
    const CHUDString current = m_pLBHostMessage ? m_pLBHostMessage->GetCaption() : CHUDString();
    auto* input = new CHUDMultilineInputBox();
    std::weak_ptr<const char> alive = input->GetLifeToken();
    const std::weak_ptr<const char> panelAlive = GetLifeToken();
    input->SetCaption(GetHUDString("IDS_DLG_STALLHOST_LBLEDIT_MESSAGE"));
    input->SetText(current);
    input->SetMaxLength(kMessageChars);
    box_ = input;
    input->ShowModal();
    if (!panelAlive.expired()) box_ = nullptr;
    if (alive.expired()) return;
    const bool ok = input->GetResult() == CHUDMultilineInputBox::kResultOK;
    const CHUDString text = input->GetText();
    delete input;
    if (!ok || text == current || !g_pStallSpec || !g_pDlgStallHost) return;
    g_pStallSpec->PostStallMessage(static_cast<std::uint32_t>(g_pDlgStallHost->GetOwnerId()), 0, hints::Utf8(text), 0);
}

void PnlStallHost::OnCleanUp(CHUDEventArgs*) {
    if (g_pStallSpec) g_pStallSpec->ClearMessages();
}

// ---------------------------------------------------------------------------------------------------
// Messages and the page's life

void PnlStallHost::ClearMessages() {
    board_.Clear();
}

void PnlStallHost::Reset() {
    ClearGrid();
    board_.Clear();
    if (m_pLBHostMessage) m_pLBHostMessage->SetCaption(CHUDString());
    StallBoard::FitLabelScroll(m_pLBHostMessage, hostMessageBar_);
    if (CHUDDialog* box = box_) {
        box_ = nullptr;
        box->OnCancel();
    }
    ShowStallName();
}

int PnlStallHost::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "PnlStallHost")) return 1;
    switch (messageId) {
        case kMsgLogin:
            ShowStallName();
            break;
        case kMsgStateChange:
            if (IsOpen()) PromptService_Instance().ShowErrorMessage(kErrStateChange);
            break;
        case kMsgNameResponse: {
            if (!reader) break;
            const std::uint32_t result = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, kMsgNameResponse, "PnlStallHost")) break;
            if (result != 0) {
                PromptService_Instance().ShowErrorMessage(kErrNameRefused);
            } else if (const PlayerRecord* me = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr) {
                stallName_ = hints::Wide(me->stallName);
                if (m_pLblBillboard) m_pLblBillboard->SetCaption(stallName_);
            }
            break;
        }
        case kMsgMessageUpdate: {
            // [u32 kind] and the record the data layer keeps: a record it did not take leaves its newest
            // older one, which must not be shown again.
            if (!reader) break;
            const std::uint32_t kind = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, kMsgMessageUpdate, "PnlStallHost") ||
                RefuseCutIntake(kMsgMessageUpdate, "PnlStallHost"))
                break;
            if (g_pDlgStallHost && g_pDlgStallHost->IsState(DlgStallHost::kStateVisit)) break;
            const StallMessage* newest = g_pStallSpec ? g_pStallSpec->GetNewestMessage() : nullptr;
            if (!newest) break;
            if (kind != 0) {
                board_.AddRecord(*newest);
            } else if (m_pLBHostMessage) {
                m_pLBHostMessage->SetCaption(hints::Wide(newest->markup));
                StallBoard::FitLabelScroll(m_pLBHostMessage, hostMessageBar_);
            }
            break;
        }
        case kMsgClearMessages:
            board_.Clear();
            break;
        case kMsgGainMoney: {
            if (!reader) break;
            const std::uint32_t kind = reader->TakeBits(32);
            const std::uint64_t amount = reader->TakeBits64(64);
            if (RefuseCutMessage(*reader, kMsgGainMoney, "PnlStallHost")) break;
            if (kind == 0)
                paidOut_ += amount;
            else if (kind == 1)
                takenIn_ += amount;
            if (static_cast<std::int32_t>(kind) == ListKind()) ShowMoneyTotal(kind == 0 ? paidOut_ : takenIn_);
            break;
        }
        default:
            break;
    }
    return 1;
}
