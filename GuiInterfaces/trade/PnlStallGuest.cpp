#include "GuiInterfaces/trade/PnlStallGuest.h"

#include "game/chat/ApplyEmoteShortcuts.h"

#include <string>

#include "GuiInterfaces/chat/DlgChatFace.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/trade/StallBuyDialog.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CStallSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/HUDRichEditBox.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"

namespace {

constexpr const char* kPnlStallGuestSourceFile = "PnlStallGuest";
constexpr std::uint32_t kMsgMessage = 665;        // INLMSG_PERSONALSHOP_MESSAGE
constexpr std::uint32_t kMsgOwnerMessage = 666;   // INLMSG_PERSONALSHOP_MSG
constexpr std::uint32_t kPnlStallGuestMessages[] = {kMsgMessage, kMsgOwnerMessage, kMsgMessageUpdate, kMsgClearMessages};
constexpr int kBoardBarId = 5101;
constexpr int kHostBarId = 5102;
constexpr int kWorldScreen = 2;
constexpr int kTrumpKind = 11;
constexpr int kPackMode = 2;
constexpr int kBagMode = 1;

std::wstring CountText(std::int32_t count) {
    return count > 1 ? platform::FormatWide(L"%d", count) : std::wstring();
}

std::wstring Money(std::int64_t amount) {
    CHUDString text;
    FormatMoneyCached(text, amount, false, kCurrencySilver);
    return text;
}

std::int32_t ListKind() {
    return g_pDlgStallHost ? g_pDlgStallHost->GetListKind() : DlgStallHost::kSaleList;
}

const ItemTemplate* Template(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(id) : nullptr;
}

SlotObject* SaleObject(const StallSaleItem& goods) {
    if (goods.Trump()) return MakeTrumpSlotObject(&goods.item, goods.Trump());
    if (goods.Entry()) return MakeItemEntrySlotObject(goods.Entry(), &goods.item);
    return MakeItemSlotObject(&goods.item, kPackMode);
}

} // namespace

PnlStallGuest::PnlStallGuest(CHUDWindow* parent) : StallPage(parent) {
    for (std::uint32_t id : kPnlStallGuestMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlStallGuest::OnMessage));
}

PnlStallGuest::~PnlStallGuest() {
    for (std::uint32_t id : kPnlStallGuestMessages) DataLayer_Instance().Unsubscribe(id, this);
}

bool PnlStallGuest::OnLayoutLoaded() {
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const int index = row * kColumns + column;
            auto* slot = dynamic_cast<HUDSlot*>(
                FindWindowByName(platform::FormatNarrow("DlgStallBuyer_Sale_Slot_%d_%d", row, column).c_str()));
            if (!slot) return false;
            slot->slotTag = kSlotKind;
            slot->slotIndex = index;
            slot->SetDraggable(0);
            slot->BindNativeEvent(this, HUDEvent::LeftPressed, &PnlStallGuest::OnSlotPress);
            slots_[index] = slot;
        }
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblBillboard, "DlgStallBuyer_Sale_LblBillboard", kPnlStallGuestSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblUnitPrice, "DlgStallBuyer_Sale_LblUnitPrice", kPnlStallGuestSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblTotalPrice, "DlgStallBuyer_Sale_LblTotalPrice", kPnlStallGuestSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnBuy, "DlgStallBuyer_Sale_BtnMode", kPnlStallGuestSourceFile);
    ZOR_BIND_PANEL_CONTROL(HUDRichEditBox, m_pRdtInput, "DlgStallBuyer_Sale_RdtInput", kPnlStallGuestSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnFace, "DlgStallBuyer_Sale_BtnFace", kPnlStallGuestSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnSendMsg, "DlgStallBuyer_Sale_Btn", kPnlStallGuestSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblHostMessage, "DlgStallBuyer_Sale_LblHostMessage", kPnlStallGuestSourceFile);
    ZOR_BIND_PANEL_CONTROL(RichDocument, m_pRblBuyerMessage, "DlgStallBuyer_Sale_RblBuyerMessage", kPnlStallGuestSourceFile);
    m_pBtnBuy->BindNativeEvent(this, HUDEvent::Click, &PnlStallGuest::OnAction);
    m_pBtnSendMsg->BindNativeEvent(this, HUDEvent::Click, &PnlStallGuest::OnSend);
    m_pRdtInput->BindNativeEvent(this, HUDEvent::Enter, &PnlStallGuest::OnSend);
    // Typed face shortcuts become faces, as in the chat input.
    m_pRdtInput->BindNativeEvent(this, HUDEvent::Char, &PnlStallGuest::OnTextChanged);
    m_pRdtInput->BindNativeEvent(this, HUDEvent::TextChanged, &PnlStallGuest::OnTextChanged);
    m_pBtnFace->BindNativeEvent(this, HUDEvent::Click, &PnlStallGuest::OnFace);
    board_.Attach(this, m_pRblBuyerMessage, kBoardBarId);
    m_pRblBuyerMessage->SetFontStyle(CHUDRes_Instance().GetFontStyle(kBoardFont));
    ChatManager::Instance().BindLinkHandlers(m_pRblBuyerMessage);
    hostMessageBar_ = StallBoard::MakeBar(this, m_pLblHostMessage, kHostBarId);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The grid

void PnlStallGuest::RefreshGrid() {
    for (HUDSlot* slot : slots_) {
        if (!slot) continue;
        slot->SetObject(nullptr);
        slot->SetSelected(0);
    }
    selected_ = -1;
    if (!g_pStallSpec || !m_pBtnBuy) return;
    if (ListKind() == DlgStallHost::kSaleList) {
        for (const StallSaleItem& goods : g_pStallSpec->GetShownSaleList()) {
            HUDSlot* slot = GetSlot(goods.slotIndex);
            SlotObject* object = slot ? SaleObject(goods) : nullptr;
            if (!object) continue;
            object->SetCountText(CountText(goods.item.count));
            slot->SetObject(object);
        }
        m_pBtnBuy->SetCaption(GetHUDString("IDS_DLG_SALEAGENT_BUY"));
        m_pBtnBuy->SetTips(GetHUDString("IDS_DLG_STALLBUYER_BTNBUY_TIPS"));
    } else {
        for (const StallGoods& goods : g_pStallSpec->GetOwnGoodsList(CStallSpec::kBuyList)) {
            HUDSlot* slot = GetSlot(goods.slotIndex);
            SlotObject* object = slot ? MakeItemTemplateSlotObject(Template(goods.itemTemplateId)) : nullptr;
            if (!object) continue;
            object->SetCountText(CountText(goods.count));
            slot->SetObject(object);
        }
        m_pBtnBuy->SetCaption(GetHUDString("IDS_DLG_SALEAGENT_SALE"));
        m_pBtnBuy->SetTips(GetHUDString("IDS_DLG_STALLBUYER_BTNSALE_TIPS"));
    }
    ShowBillboard();
}

void PnlStallGuest::ShowBillboard() {
    ShowPrices();
    if (!m_pLblBillboard || !g_pDlgStallHost) return;
    const PlayerRecord* owner =
        g_pServerObjectMgr
            ? g_pServerObjectMgr->GetUnitRecord(static_cast<std::uint32_t>(g_pDlgStallHost->GetOwnerId()), 0u)
            : nullptr;
    if (!owner) return;
    std::wstring name = hints::Wide(owner->stallName);
    if (name.size() > kNameChars) name = name.substr(0, kNameChars) + L"..";
    m_pLblBillboard->SetCaption(name);
    const StallStyleTemplate* style =
        g_pDataTemplate ? g_pDataTemplate->GetStallStyleTemplate(owner->Attr(PlayerRecord::kStallOpen)) : nullptr;
    if (!style || style->usableSlots < 0 || style->usableSlots > kSlots) return;
    for (int i = 0; i < kSlots; ++i)
        if (slots_[i]) slots_[i]->Enable(i < style->usableSlots ? 1 : 0);
}

void PnlStallGuest::RefreshSlot(int index) {
    HUDSlot* slot = GetSlot(index);
    if (!slot || !g_pStallSpec) return;
    std::int32_t count = 0;
    if (ListKind() == DlgStallHost::kSaleList) {
        if (const StallSaleItem* goods = g_pStallSpec->GetStallGoodsItem(index)) count = goods->item.count;
    } else if (const StallGoods* goods = g_pStallSpec->GetStallGoods(CStallSpec::kBuyList, index)) {
        count = goods->count;
    }
    if (SlotObject* object = slot->GetObject()) {
        if (count == 0)
            slot->SetObject(nullptr);
        else
            object->SetCountText(CountText(count));
    }
    ShowBillboard();
}

void PnlStallGuest::Select(int index) {
    for (HUDSlot* slot : slots_)
        if (slot) slot->SetSelected(slot->slotIndex == index ? 1 : 0);
    selected_ = index;
    ShowPrices();
}

void PnlStallGuest::OnSlotPress(CHUDEventArgs* args) {
    if (auto* slot = args ? dynamic_cast<HUDSlot*>(args->sender) : nullptr) Select(slot->slotIndex);
}

void PnlStallGuest::OnRightButtonDown(CHUDMouseMsg& msg) {
    StallPage::OnRightButtonDown(msg);
    Select(-1);
}

void PnlStallGuest::ShowPrices() {
    if (!m_pLblUnitPrice || !m_pLblTotalPrice || !m_pBtnBuy) return;
    std::int32_t count = 0, price = 0;
    if (selected_ >= 0 && g_pStallSpec) {
        if (ListKind() == DlgStallHost::kSaleList) {
            if (const StallSaleItem* goods = g_pStallSpec->GetStallGoodsItem(selected_)) {
                count = goods->item.count;
                price = goods->unitPrice;
            }
        } else if (const StallGoods* goods = g_pStallSpec->GetStallGoods(CStallSpec::kBuyList, selected_)) {
            count = goods->count;
            price = goods->unitPrice;
        }
    }
    if (price == 0) {
        m_pLblUnitPrice->SetCaption(CHUDString());
        m_pLblTotalPrice->SetCaption(CHUDString());
        m_pBtnBuy->Enable(0);
        return;
    }
    m_pLblUnitPrice->SetCaption(Money(price));
    m_pLblTotalPrice->SetCaption(Money(std::int64_t{price} * count));
    m_pBtnBuy->Enable(1);
}

// ---------------------------------------------------------------------------------------------------
// Buying and selling

void PnlStallGuest::OnAction(CHUDEventArgs*) {
    if (!g_pStallSpec || !g_pStallBuyDialog || selected_ < 0) return;
    if (ListKind() == DlgStallHost::kSaleList) {
        const StallSaleItem* listed = g_pStallSpec->GetStallGoodsItem(selected_);
        const ItemTemplate* item = listed ? Template(listed->item.templateId) : nullptr;
        if (!item) return;
        // The icon shows the dialog's own copy: the sale list changes while the dialog is open.
        const StallSaleItem* goods = &g_pStallBuyDialog->KeepGoods(*listed);
        SlotObject* object = nullptr;
        if (item->kind == kTrumpKind && goods->Trump())
            object = MakeTrumpSlotObject(&goods->item, goods->Trump());
        else if (goods->Entry())
            object = MakeItemEntrySlotObject(goods->Entry(), &goods->item);
        else
            object = MakeItemSlotObject(&goods->item, kPackMode);
        g_pStallBuyDialog->Open(1, goods->slotIndex, object, hints::Wide(item->name), goods->unitPrice, 1);
        return;
    }
    const StallGoods* goods = g_pStallSpec->GetStallGoods(CStallSpec::kBuyList, selected_);
    if (!goods) return;
    const ItemInstanceRecord* own =
        g_pItemDAO ? g_pItemDAO->FindItemByTemplate(CItemDAO::kBag, goods->itemTemplateId, 2) : nullptr;
    if (!own) {
        PromptService_Instance().ShowErrorMessage(kErrNoItem);
        return;
    }
    const ItemTemplate* item = Template(goods->itemTemplateId);
    g_pStallBuyDialog->Open(0, goods->entryId, MakeItemSlotObject(own, kBagMode),
                            item ? hints::Wide(item->name) : std::wstring(), goods->unitPrice, 1);
}

void PnlStallGuest::PutItem(HUDSlot* source, int) {
    if (ListKind() != DlgStallHost::kBuyList || !source || !g_pItemDAO || !g_pStallSpec || !g_pStallBuyDialog) return;
    const ItemInstanceRecord* own = g_pItemDAO->GetItem(CItemDAO::kBag, source->slotIndex);
    const ItemTemplate* item = own ? Template(own->templateId) : nullptr;
    if (!item) return;
    const StallGoods* goods = g_pStallSpec->GetStallBuyRecord(CStallSpec::kBuyList, own->templateId);
    if (!goods) return;
    g_pStallBuyDialog->Open(0, goods->entryId, MakeItemSlotObject(own, kBagMode), hints::Wide(item->name),
                            goods->unitPrice, 1);
}

// ---------------------------------------------------------------------------------------------------
// Messages

void PnlStallGuest::SendMessage() {
    if (!m_pRdtInput || m_pRdtInput->GetLength() == 0) return;
    if (cooldown_.GetRemainingMs() > 0) {
        PromptService_Instance().ShowErrorMessage(kErrTooSoon);
        return;
    }
    std::string markup;
    if (!m_pRdtInput->GetMarkup(markup) || markup.empty()) return;
    if (g_pStallSpec && g_pDlgStallHost)
        g_pStallSpec->PostStallMessage(static_cast<std::uint32_t>(g_pDlgStallHost->GetOwnerId()), 0, markup, 1);
    cooldown_.Start(kPostCooldownMs);
    m_pRdtInput->Clear();
}

void PnlStallGuest::OnSend(CHUDEventArgs*) {
    SendMessage();
}

int PnlStallGuest::InsertFace(int faceId) {
    if (!m_pRdtInput) return 0;
    const int inserted = m_pRdtInput->InsertChatFace(faceId);
    CHUDInput* input = CHUDInput_Existing();
    if (CHUDDesktop* screen = input ? input->GetActiveScreen() : nullptr) {
        if (DlgChatFace* picker = ChatManager::Instance().GetFacePicker()) screen->RemovePopup(picker);
        screen->SetFocusWindow(m_pRdtInput);
    }
    return inserted;
}

void PnlStallGuest::OnFace(CHUDEventArgs*) {
    // The chat keeps the emote picker (it is on no screen's dialog list): it places and shows it, and the
    // face chosen goes to this page's input; the chat binds the picker back when it opens it itself.
    ChatManager& chat = ChatManager::Instance();
    DlgChatFace* picker = chat.GetFacePicker();
    if (!picker || !m_pBtnFace) return;
    chat.ShowFacePicker(m_pBtnFace, std::string());
    picker->BindNativeEvent(this, DlgChatFace::kEventFaceChosen, &PnlStallGuest::OnFaceChosen);
}

void PnlStallGuest::OnTextChanged(CHUDEventArgs*) {
    if (m_pRdtInput) ApplyEmoteShortcuts(*m_pRdtInput);
}

void PnlStallGuest::OnFaceChosen(GuiStringEvent* args) {
    if (args) InsertFace(args->value);
}

void PnlStallGuest::ClearMessages() {
    board_.Clear();
}

void PnlStallGuest::Reset() {
    board_.Clear();
    if (m_pRdtInput) m_pRdtInput->Clear();
    if (m_pLblHostMessage) m_pLblHostMessage->SetCaption(CHUDString());
    StallBoard::FitLabelScroll(m_pLblHostMessage, hostMessageBar_);
    CHUDInput* input = CHUDInput_Existing();
    CHUDDesktop* world = input ? input->FindScreen(kWorldScreen) : nullptr;
    DlgChatFace* picker = ChatManager::Instance().GetFacePicker();
    if (world && picker && world->IsPopup(picker) && m_pBtnFace && world->GetPopupOwner() == m_pBtnFace) world->RemovePopup(picker);
}

int PnlStallGuest::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (!g_pStallSpec) return 1;
    switch (messageId) {
        case kMsgMessage:
            // The list's count and the owner's text head what the stall keeps; a message cut before them
            // changed nothing there and shows nothing here.
            if (!reader) break;
            reader->TakeBits(16);
            if (!RefuseCutMessage(*reader, messageId, "PnlStallGuest")) board_.Load(g_pStallSpec->GetMessageList());
            break;
        case kMsgOwnerMessage:
            if (!reader) break;
            reader->TakeString();
            if (RefuseCutMessage(*reader, messageId, "PnlStallGuest")) break;
            if (m_pLblHostMessage) {
                m_pLblHostMessage->SetCaption(hints::Wide(g_pStallSpec->GetOwnerMessage()));
                StallBoard::FitLabelScroll(m_pLblHostMessage, hostMessageBar_);
            }
            break;
        case kMsgMessageUpdate:
            if (g_pDlgStallHost && g_pDlgStallHost->IsState(DlgStallHost::kStateVisit))
                board_.Load(g_pStallSpec->GetMessageList());
            break;
        case kMsgClearMessages:
            board_.Clear();
            break;
        default:
            break;
    }
    return 1;
}
