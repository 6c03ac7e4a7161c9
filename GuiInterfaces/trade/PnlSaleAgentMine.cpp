/*
 * Runs the player's side of the consignment house: a form that puts one bag item up for sale, and
 * a list of the player's own offers. The form keeps a copy of the item in held_ and locks its bag
 * slot through lockedBagSlot_; the two are released separately, because an accepted sale clears
 * only the first. Offers come from a web query into rows_, and Update rebuilds the list from them
 * when rowsReady_ is set. The list's rows point into shown_, a second copy, so rows_ can change
 * between rebuilds. Sales and take-backs go to the server as requests, and the form and list
 * change only when OnMessage receives the result.
 */
#include "GuiInterfaces/trade/PnlSaleAgentMine.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/ListRowComparators.h"
#include "game/common/utlCurrency.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "GuiInterfaces/trade/SaleAgentRowSlot.h"
#include "game/trade/SaleAgentRows.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDBitLabel.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "services/web/WebQuery.h"
#include "services/web/WebRootUrl.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"

namespace {

constexpr const char* kPnlSaleAgentMineFile = "PnlSaleAgentMine";
// The constructor and destructor both walk this array, so a message added here is subscribed and
// unsubscribed together.
constexpr std::uint32_t kPnlSaleAgentMineMessages[] = {saleagent::kMsgUpdateState, PnlSaleAgentMine::kMsgCurrencyNotify,
                                       saleagent::kMsgSaleResult};

void Prompt(const char* key) {
    PromptService_Instance().ShowPromptByKey(key);
}

} // namespace

PnlSaleAgentMine::PnlSaleAgentMine(CHUDWindow* parent) : CHUDPanel(parent), query_(std::make_unique<WebQuery>()) {
    for (std::uint32_t id : kPnlSaleAgentMineMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlSaleAgentMine::OnMessage));
}

PnlSaleAgentMine::~PnlSaleAgentMine() {
    // Unsubscribing comes first, so no message is delivered to the panel while its members are
    // being torn down.
    for (std::uint32_t id : kPnlSaleAgentMineMessages) DataLayer_Instance().Unsubscribe(id, this);
    query_.reset(); // stops and joins a running fetch
}

bool PnlSaleAgentMine::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(HUDSlot, m_ui.m_pSltItem, "DlgSaleAgent_Sale_Slot", kPnlSaleAgentMineFile);
    ZOR_BIND_PANEL_CONTROL(CHUDListView, m_ui.m_pSaleLstvItems, "DlgSaleAgent_Sale_Lstv", kPnlSaleAgentMineFile);
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_ui.m_pRad12, "DlgSaleAgent_Sale_RadioButton_12", kPnlSaleAgentMineFile);
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_ui.m_pRad24, "DlgSaleAgent_Sale_RadioButton_24H", kPnlSaleAgentMineFile);
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_ui.m_pRad48, "DlgSaleAgent_Sale_RadioButton_48H", kPnlSaleAgentMineFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblFee, "DlgSaleAgent_Sale_Label_Cost_Value", kPnlSaleAgentMineFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnSale, "DlgSaleAgent_Sale_Button_Consignment", kPnlSaleAgentMineFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnCancel, "DlgSaleAgent_Sale_Button_Cancel", kPnlSaleAgentMineFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnGetBack, "DlgSaleAgent_Sale_Button_GetBack", kPnlSaleAgentMineFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblUsed, "DlgSaleAgent_Sale_Label_Used", kPnlSaleAgentMineFile);
    ZOR_BIND_PANEL_CONTROL(CHUDNumberEditBox, m_ui.m_pEdtDing, "DlgSaleAgent_Sale_NumberEditBox_Ding", kPnlSaleAgentMineFile);
    ZOR_BIND_PANEL_CONTROL(CHUDNumberEditBox, m_ui.m_pEdtLiang, "DlgSaleAgent_Sale_NumberEditBox_Liang", kPnlSaleAgentMineFile);
    ZOR_BIND_PANEL_CONTROL(CHUDNumberEditBox, m_ui.m_pEdtWen, "DlgSaleAgent_Sale_NumberEditBox_Wen", kPnlSaleAgentMineFile);

    m_ui.m_pSltItem->slotTag = kSaleContainer;
    m_ui.m_pSltItem->SetDraggable(1);
    m_ui.m_pSltItem->BindNativeEvent(this, HUDSlot::kEventRightClick, &PnlSaleAgentMine::OnSlotRightClick);
    m_ui.m_pSltItem->BindNativeEvent(this, HUDEvent::DragOver, &PnlSaleAgentMine::OnSlotDragOver);
    m_ui.m_pSltItem->BindNativeEvent(this, HUDEvent::Drop, &PnlSaleAgentMine::OnSlotDrop);
    for (CHUDRadioButton* radio : {m_ui.m_pRad12, m_ui.m_pRad24, m_ui.m_pRad48})
        radio->BindNativeEvent(this, HUDEvent::Checked, &PnlSaleAgentMine::OnDuration);
    m_ui.m_pBtnSale->BindNativeEvent(this, HUDEvent::Click, &PnlSaleAgentMine::OnSale);
    m_ui.m_pBtnCancel->BindNativeEvent(this, HUDEvent::Click, &PnlSaleAgentMine::OnCancel);
    m_ui.m_pBtnGetBack->BindNativeEvent(this, HUDEvent::Click, &PnlSaleAgentMine::OnGetBack);
    m_ui.m_pSaleLstvItems->BindNativeEvent(this, HUDEvent::SelectedItem, &PnlSaleAgentMine::OnRowSelected);
    // The comparators must be registered before RebuildList sorts the view by its state column.
    RegisterListRowComparators(*m_ui.m_pSaleLstvItems, SortedList::ConsignmentSales);
    m_ui.m_pBtnGetBack->Enable(0);
    ResetForm();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The sale form

void PnlSaleAgentMine::Prepare() {
    // Does nothing until the layout is bound. Otherwise it returns the form to its opening state,
    // with 24 hours chosen, and asks for a new list; the old offers stay visible until the answer
    // is collected.
    if (!m_ui.m_pRad24) return;
    m_ui.m_pRad24->SetCheck(1);
    m_ui.m_pBtnGetBack->Enable(0);
    ResetForm();
    FetchOffers();
}

bool PnlSaleAgentMine::PutBagItem(const ItemInstanceRecord& item, std::int32_t bagIndex) {
    if (!m_ui.m_pSltItem) return false;
    // The form holds the item itself, not its bag slot: the slot shows the record as it was put in, and
    // the sale goes only while that item still lies there whole.
    const HeldItem held(&item);
    if (!held.IsHeld()) return false;
    held_ = held;
    // The slot object is built from the record inside held_, not from the caller's item, so held_
    // must be assigned first and is emptied again if no object can be made.
    ItemSlotObject* object = MakeItemSlotObject(&held_.Record(), ItemSlotObject::kRecord);
    if (!object) {
        held_ = HeldItem();
        return false;
    }
    m_ui.m_pSltItem->SetObject(object);
    m_ui.m_pSltItem->slotIndex = bagIndex;
    UpdateItemSlotUsable(m_ui.m_pSltItem, &held_.Record());
    AcceptItem();
    return true;
}

void PnlSaleAgentMine::AcceptItem() {
    if (!m_ui.m_pSltItem) return;
    // The previous item's bag slot is unlocked before its index is overwritten; otherwise
    // replacing one item with another would leave the first slot disabled in the bag.
    ReleaseBagSlot();
    lockedBagSlot_ = m_ui.m_pSltItem->slotIndex;
    if (g_pDlgPackage && lockedBagSlot_ >= 0) g_pDlgPackage->DisableSlot(lockedBagSlot_);
    m_ui.m_pBtnCancel->Enable(1);
    for (CHUDNumberEditBox* box : {m_ui.m_pEdtDing, m_ui.m_pEdtLiang, m_ui.m_pEdtWen}) {
        box->SetText(CHUDString());
        box->Enable(1);
    }
    if (auto* dialog = dynamic_cast<CHUDDialog*>(GetParent())) {
        dialog->Activate();
        dialog->SetFocusWindow(this);
    }
    SetFocusChild(m_ui.m_pEdtDing);
    m_ui.m_pBtnSale->Enable(1);
    // The fee needs both the slot object and held_, which PutBagItem sets before calling this
    // method.
    ComputeFee();
}

void PnlSaleAgentMine::ReleaseBagSlot() {
    if (lockedBagSlot_ >= 0 && g_pDlgPackage) g_pDlgPackage->EnableSlot(lockedBagSlot_);
    // -1 means that no slot is locked, so calling this twice is harmless. The index is dropped
    // even when the package dialog no longer exists.
    lockedBagSlot_ = -1;
}

// Empties the form but leaves the bag slot locked. Callers that give the item back to the player,
// such as OnCancel, also call ReleaseBagSlot.
void PnlSaleAgentMine::ResetForm() {
    if (!m_ui.m_pSltItem) return;
    m_ui.m_pSltItem->SetObject(nullptr);
    m_ui.m_pSltItem->slotIndex = -1;
    held_ = HeldItem();
    m_ui.m_pBtnSale->Enable(0);
    m_ui.m_pBtnCancel->Enable(0);
    fee_ = 0;
    m_ui.m_pLblFee->SetCaption(CHUDString());
    for (CHUDNumberEditBox* box : {m_ui.m_pEdtDing, m_ui.m_pEdtLiang, m_ui.m_pEdtWen}) {
        box->SetText(CHUDString());
        box->Enable(0);
    }
}

std::int32_t PnlSaleAgentMine::GetHours() const {
    if (m_ui.m_pRad12 && m_ui.m_pRad12->GetCheck()) return 12;
    if (m_ui.m_pRad24 && m_ui.m_pRad24->GetCheck()) return 24;
    if (m_ui.m_pRad48 && m_ui.m_pRad48->GetCheck()) return 48;
    // With no button checked, or before the controls are bound, the duration falls back to 24
    // hours, the same as Prepare's choice.
    return 24;
}

void PnlSaleAgentMine::ComputeFee() {
    if (!m_ui.m_pSltItem || !m_ui.m_pSltItem->GetObject() || !held_.IsHeld() || !g_pDataTemplate) return;
    // The fee is for the item the form holds (what the slot shows), whatever the bag slot holds now.
    const ItemInstanceRecord& item = held_.Record();
    const ItemTemplate* t = g_pDataTemplate->GetItemTemplate(item.templateId);
    if (!t) return;
    // The fee depends on the duration, the template's sell price and the stack count, not on the
    // price the player types, so editing the price boxes needs no new calculation.
    fee_ = saleagent::SaleFee(GetHours(), t->sellPrice, item.count);
    ColourFee();
}

// Writes the stored fee and picks its colour by whether the player can pay it now. It is separate
// from ComputeFee so that a currency message can refresh the colour without working out the fee
// again. A fee of 0 or less leaves the label as it is.
void PnlSaleAgentMine::ColourFee() {
    if (!m_ui.m_pLblFee || fee_ <= 0) return;
    CHUDString text;
    m_ui.m_pLblFee->SetCaption(FormatMoney(text, fee_, false, kCurrencyUnknown));
    m_ui.m_pLblFee->SetColorStyle(
        CHUDRes_Instance().GetColorStyle(HasEnoughSilverOrTicket(fee_) ? kFeeEnough : kFeeShort));
}

void PnlSaleAgentMine::OnDuration(CHUDEventArgs*) {
    // The Checked event of all three duration buttons leads here. With no item in the form,
    // ComputeFee returns without touching the fee.
    ComputeFee();
}

void PnlSaleAgentMine::OnCancel(CHUDEventArgs*) {
    ResetForm();
    ReleaseBagSlot();
}

void PnlSaleAgentMine::OnSlotRightClick(CHUDEventArgs*) {
    ResetForm();
    ReleaseBagSlot();
}

void PnlSaleAgentMine::OnSlotDragOver(CHUDDragArgs* args) {
    if (!args) return;
    // A target that isn't a HUDSlot makes the cast null, which sets the accept flag to false.
    args->SetResultFlag(HUDDragResult::Accept, dynamic_cast<HUDSlot*>(args->target) != nullptr);
}

// Takes in no item: it unlocks the bag slot and empties the form, just as cancelling does. Items
// enter the form through PutBagItem.
void PnlSaleAgentMine::OnSlotDrop(CHUDDragArgs*) {
    ReleaseBagSlot();
    ResetForm();
}

void PnlSaleAgentMine::OnSale(CHUDEventArgs*) {
    if (!m_ui.m_pEdtDing || !held_.IsHeld()) return;
    // The player typed the price over whole frames, in which the bag may have been sent again: only the
    // item the form shows is put up for sale. One gone, moved or changed empties the form.
    const ItemInstanceRecord* item = held_.FindInPlace("consignment sale");
    if (!item) {
        ResetForm();
        ReleaseBagSlot();
        return;
    }
    const std::int64_t price =
        MoneyFromUnits(m_ui.m_pEdtDing->GetNumber(), m_ui.m_pEdtLiang->GetNumber(), m_ui.m_pEdtWen->GetNumber());
    if (price == 0) {
        Prompt("IDS_DLG_SALEAGENT_INPUT_PRICE");
        return;
    }
    if (!HasEnoughSilverOrTicket(fee_)) {
        Prompt("IDS_DLG_SALEAGENT_INSUFFICIENT_FEE");
        return;
    }
    // The slot sent is the one where the item was just found. The form stays filled until the
    // result arrives, so after a refused sale the player can change the price and try again.
    saleagent::SendSale(item->slot, GetHours(), price);
}

// ---------------------------------------------------------------------------------------------------
// The list of own offers

bool PnlSaleAgentMine::IsFetching() const {
    return query_->IsBusy();
}

void PnlSaleAgentMine::FetchOffers() {
    // Without an object manager the id is 0 and the address is built from that.
    const std::uint32_t characterId = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
    url_ = WebRootUrl(saleagent::OwnOffersPath(static_cast<std::int32_t>(characterId)));
    CHUDManager_Instance().ConsolePrint(url_.c_str());
    if (query_->IsBusy() || url_.empty()) return; // the running fetch serves this request
    query_->Start(url_);
}

// Drops everything known about the offers, including a fetch still running. The flags are cleared
// before the list is rebuilt here, so the next Update neither rebuilds it again nor selects a row
// for a take-back that belonged to the old list.
void PnlSaleAgentMine::ForgetOffers() {
    query_->Cancel();
    url_.clear();
    header_ = WebQueryHeader();
    rows_.clear();
    rowsReady_ = false;
    reselect_ = false;
    reselectIndex_ = -1;
    RebuildList();
}

void PnlSaleAgentMine::CollectOffers() {
    WebQueryResult result;
    // Poll returns false while there is no finished answer to take, and the offers and flags then
    // stay untouched.
    if (!query_->Poll(result)) return;
    // A failed answer keeps the offers read before; the list is rebuilt from them all the same.
    saleagent::ReadSaleAgentAnswer(result, header_, rows_);
    rowsReady_ = true;
}

void PnlSaleAgentMine::Update() {
    // While the HUD walk doesn't reach the panel, a finished answer waits in the query and
    // rowsReady_ stays set; both are handled at the first Update that gets past this check.
    if (!IsReachedByHUDWalk(this)) return;
    CollectOffers();
    if (!rowsReady_) return;
    RebuildList();
    rowsReady_ = false;
    if (reselect_ && m_ui.m_pSaleLstvItems) {
        CHUDListView* view = m_ui.m_pSaleLstvItems;
        const int count = view->GetRowCount();
        if (count > 0) {
            // Selects the row that moved into the removed one's place, or the last row if there is
            // none. After taking back index 3 of 5, 4 rows remain and index 3 is selected; after
            // index 3 of 4, only 3 remain and count - 1 = 2 is used.
            const int index = reselectIndex_ >= 0 && reselectIndex_ < count ? reselectIndex_ : count - 1;
            view->SetSelectedRow(view->GetCell(index, 0));
            m_ui.m_pBtnGetBack->Enable(1);
        }
        reselect_ = false;
    }
}

const ConsignmentGoodsRecord* PnlSaleAgentMine::RowOffer(const CHUDListViewItem* row) {
    // The pointer leads into shown_, so it is valid only until the next RebuildList. A caller that
    // may run frames must copy what it needs first.
    return row ? reinterpret_cast<const ConsignmentGoodsRecord*>(row->GetData2()) : nullptr;
}

void PnlSaleAgentMine::RebuildList() {
    CHUDListView* view = m_ui.m_pSaleLstvItems;
    if (!view) return;
    // The rows go before shown_ is cleared, so no row is left pointing at a freed record.
    view->DeleteAllRows(true);
    shown_.clear();
    int key = 0;
    for (const ConsignmentGoodsRecord& row : rows_) {
        const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(row.item.templateId) : nullptr;
        // An offer with an unknown template gets no row and uses up no key, so the keys stay
        // consecutive. It still counts in the total under the list, which is taken from rows_.
        if (!t) continue;
        // Each record is allocated on its own, so its address stays the same while shown_ grows
        // and the row can keep a pointer to it.
        shown_.push_back(std::make_unique<ConsignmentGoodsRecord>(row));
        const ConsignmentGoodsRecord* offer = shown_.back().get();
        AddSaleAgentRowHead(view, key, *offer, t->name);

        // Time left as of the answer's own date, not the local clock. Created at 1000 with a
        // lifetime of 500 and an answer dated 1200, an offer has 1000 + 500 - 1200 = 300 left;
        // dated 1500 it has 0 and counts as unsold.
        const std::int64_t remaining =
            static_cast<std::int64_t>(row.createTime) + row.lifeTime - static_cast<std::int64_t>(header_.date);
        CHUDString state;
        std::int32_t order = 2;
        // The sold state is tested first, so an offer that was sold and whose time has also run
        // out shows as sold. The number kept with the label is 0 for sold, 1 for unsold and 2 for
        // still running.
        if (row.saleState != 0) {
            state = GetHUDString("IDS_DLG_SALEAGENT_SOLD");
            order = 0;
        } else if (remaining < 1) {
            state = GetHUDString("IDS_DLG_SALEAGENT_UNSOLD");
            order = 1;
        } else {
            state = FormatDurationLargest(remaining, 2);
        }
        CHUDLabel* stateLabel = CHUDListView::AddCellLabel(view, 2, state, saleagent::kCellFormat);
        stateLabel->SetWindowData(order);
        stateLabel->GetPropDynamic().SetInt("SaleRemainTime", static_cast<std::int32_t>(remaining));
        view->InsertRow(key, 2, stateLabel, 0, 0);

        CHUDBitLabel* price = MakeSaleAgentPriceCell(view, row.price);
        price->GetPropDynamic().SetInt("SalePrice", static_cast<std::int32_t>(row.price));
        view->InsertRow(key, 3, price, 0, 0);
        ++key;
    }
    view->SortByColumn(2);
    m_ui.m_pLblUsed->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_SALEAGENT_SALE_COUNT"),
                                                     static_cast<std::int32_t>(rows_.size())));
    if (rows_.empty()) m_ui.m_pBtnGetBack->Enable(0);
}

void PnlSaleAgentMine::OnRowSelected(CHUDEventArgs*) {
    if (m_ui.m_pSaleLstvItems && m_ui.m_pSaleLstvItems->GetSelectedRow()) m_ui.m_pBtnGetBack->Enable(1);
}

void PnlSaleAgentMine::OnGetBack(CHUDEventArgs*) {
    CHUDListView* view = m_ui.m_pSaleLstvItems;
    CHUDListViewItem* selected = view ? view->GetSelectedRow() : nullptr;
    const ConsignmentGoodsRecord* offer = RowOffer(selected);
    if (!offer) return;
    // Remembered now because the row will be gone when the result arrives; Update uses the index
    // to select a neighbour.
    if (const int index = SaleAgentRowIndex(view, selected); index >= 0) reselectIndex_ = index;
    // Copied: the modal question runs frames, in which the list may be rebuilt.
    const std::string saleId = offer->saleId;
    const std::int64_t remaining =
        static_cast<std::int64_t>(offer->createTime) + offer->lifeTime - static_cast<std::int64_t>(header_.date);
    // Only an offer that is still running and unsold asks for confirmation. A sold or expired one
    // is taken back at once.
    if (remaining > 0 && offer->saleState == 0 &&
        HUDMessageBox(GetHUDString("IDS_DLG_SALEAGENT_CANCEL_SALE"), GetHUDString("IDS_PLEASE_CONFIRM"),
                      CHUDMessageBox::kYes | CHUDMessageBox::kNo) != CHUDMessageBox::kYes)
        return;
    saleagent::SendGetBack(saleId);
}

// ---------------------------------------------------------------------------------------------------
// Messages

int PnlSaleAgentMine::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case saleagent::kMsgUpdateState: {
            if (!reader) return 0;
            // The fields must be read in the order they were sent: the 64-bit value is unused, but
            // skipping it brings the reader to the sale id. Nothing is changed until the message
            // has proved complete.
            const std::uint32_t state = reader->TakeBits(32);
            reader->TakeBits64(64);
            char id[ConsignmentGoodsRecord::kSaleIdRoom + 1] = {};
            reader->TakeText(id, sizeof(id));
            if (RefuseCutMessage(*reader, saleagent::kMsgUpdateState, "PnlSaleAgentMine")) return 1;
            // The list's copy too: a take-back before the next rebuild asks by the state known now.
            for (ConsignmentGoodsRecord& row : rows_)
                if (row.saleId == id) {
                    row.saleState = static_cast<std::uint8_t>(state);
                    break;
                }
            for (const auto& row : shown_)
                if (row->saleId == id) {
                    row->saleState = static_cast<std::uint8_t>(state);
                    break;
                }
            return 1;
        }
        case kMsgCurrencyNotify:
            if (RefuseCutIntake(messageId, "PnlSaleAgentMine")) return 1;
            // The player's money may have changed, so the fee already worked out is checked
            // against it again.
            ColourFee();
            return 1;
        case saleagent::kMsgSaleResult:
            if (!reader) return 0;
            OnOrderResult(*reader);
            return 1;
        default:
            return 0;
    }
}

void PnlSaleAgentMine::OnOrderResult(engine::MessageReader& reader) {
    const saleagent::OrderResult result = saleagent::ReadOrderResult(reader);
    // Only result 1 goes on; with any other result the form and the offers stay as they are.
    if (RefuseCutMessage(reader, saleagent::kMsgSaleResult, "PnlSaleAgentMine") || result.result != 1) return;
    if (result.operation == 0) {
        Prompt("IDS_DLG_SALEAGENT_RESULT_SALE_SUCCEED");
        ResetForm(); // the bag slot stays locked until another item comes or the dialog hides
        // The new offer isn't in rows_ yet, so the list is fetched again. A take-back needs no
        // fetch, since the offer can simply be erased.
        FetchOffers();
    } else if (result.operation == 2) {
        Prompt("IDS_DLG_SALEAGENT_RESULT_GETBACK_SUCCEED");
        for (auto it = rows_.begin(); it != rows_.end(); ++it)
            if (it->saleId == result.saleId) {
                rows_.erase(it);
                break;
            }
        // The list isn't rebuilt here: the flags make the next Update rebuild it from the
        // shortened rows_ and then select a row.
        rowsReady_ = true;
        reselect_ = true;
    }
}
