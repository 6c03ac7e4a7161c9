/*
 * Runs a shop visit from server messages: an init message shows the dialog, fills the goods panel
 * and selects its tab, updates refill the goods, and hiding reports the end of the trade. Repair
 * and appraisal of one item run as drag sessions started from their buttons; the DragOver, Drop
 * and DragEnd handlers pick the slot and decide whether the session goes on. Repairing everything
 * takes two requests, one for the cost and one after the player agrees, and repairAllMode_ with
 * repairItemGuid_ carries the choice between them. The cursor, the game status bits and the
 * package slots are shared with other code, so each mode must restore them.
 */
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "game/common/DialogLinks.h"

#include <vector>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/DlgRichMessageBox.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotDragData.h"
#include "GuiInterfaces/trade/DlgJudge.h"
#include "GuiInterfaces/trade/PnlNpcShopGetBack.h"
#include "GuiInterfaces/trade/PnlNpcShopGetBackItem.h"
#include "GuiInterfaces/trade/PnlNpcShopGoods.h"
#include "GuiInterfaces/trade/ShopBuyGuiProxy.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CShopManage.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCommon.h"
#include "game/common/utlCurrency.h"
#include "game/hints/RewardHints.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDragData.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/VirtualKeys.h"
#include "scene/ActionRules.h"
#include "scene/PlayerMgr.h"
#include "shell/CursorMgr.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgNpcShop* g_pDlgNpcShop = nullptr;

namespace {

constexpr const char* kDlgNpcShopSourceFile = "DlgNpcShop";
constexpr const char* kGoodsLayout = "DlgNPCShop_Goods.xml";
constexpr const char* kGetBackLayout = "DlgNPCShop_GetBack.xml";

constexpr std::uint32_t kMsgShopInit = 284;
constexpr std::uint32_t kMsgShopUpdate = 285;
constexpr std::uint32_t kMsgShopResponse = 286;
// The constructor subscribes to this list and the destructor unsubscribes from the same list, so
// an id added here is covered on both sides. OnMessage still needs a case for it, or it falls
// through to the default.
constexpr std::uint32_t kDlgNpcShopMessages[] = {kMsgLogin,           kMsgLogout,          kMsgShopInit,
                                       kMsgShopResponse,    kMsgShopUpdate,      kMsgShopServerFinish,
                                       kMsgItemContainerUpdate, kMsgItemInstanceUpdate, kMsgShowGui};

constexpr std::int32_t kHandled = 0x4; // the drop's result flag: the drop was taken
constexpr std::int32_t kDeadBuffKind = 114;
constexpr std::uint8_t kGuiControlClosed = 2;

// Gives null for a null window or one that reports another type id, so the drag handlers can pass
// whatever lies under the cursor without checking it first.
HUDSlot* AsSlot(CHUDWindow* window) {
    return window && window->GetTypeID() == HUDSlot::kTypeId ? dynamic_cast<HUDSlot*>(window) : nullptr;
}

void AddSystemText(const char* key) {
    if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessage(GetHUDString(key), -1);
}

// Only an explicit OK of the rich box agrees: Cancel, a box that could not be shown and a run ended from
// outside all refuse.
bool RichBoxAgrees(int result) {
    return result == DlgRichMessageBox::kAnswerOk;
}

} // namespace

// Publishes the instance before the link and the subscriptions are set up, since the link finds
// the dialog through the global.
DlgNpcShop::DlgNpcShop() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgNpcShop = this;
    // The lambda captures nothing and reads the global at each call, so it stays callable after
    // this dialog is destroyed and then answers false.
    DialogLinks::Get().npcShopRepairing = [] {
        return g_pDlgNpcShop && g_pDlgNpcShop->IsVisible() && g_pDlgNpcShop->IsRepairMode();
    };
    for (std::uint32_t id : kDlgNpcShopMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgNpcShop::OnMessage));
}

// The handlers point at this object, so they are removed before it goes. The global is cleared
// only if it still names this instance, which keeps a newer dialog's registration intact.
DlgNpcShop::~DlgNpcShop() {
    for (std::uint32_t id : kDlgNpcShopMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgNpcShop == this) g_pDlgNpcShop = nullptr;
}

int DlgNpcShop::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pButtonHelp, "DlgNPCShop_Button_Help", kDlgNpcShopSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pButtonClose, "DlgNPCShop_Button_Close", kDlgNpcShopSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pButtonRepair, "DlgNPCShop_Button_Repair", kDlgNpcShopSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pButtonRepairAll, "DlgNPCShop_Button_RepairAll", kDlgNpcShopSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pButtonJudge, "DlgNPCShop_Button_Judge", kDlgNpcShopSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pButtonJudgeAll, "DlgNPCShop_Button_JudgeAll", kDlgNpcShopSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, radGoods_, "DlgNPCShop_RadGoods", kDlgNpcShopSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, radBack_, "DlgNPCShop_RadBack", kDlgNpcShopSourceFile);
    goods_ = CreatePanelFromLayout<PnlNpcShopGoods>(kGoodsLayout, this);
    getBack_ = CreatePanelFromLayout<PnlNpcShopGetBack>(kGetBackLayout, this);
    // Without both panels the dialog reports failure with 0, before any of its events are bound.
    if (!goods_ || !getBack_) return 0;

    BindDialogHelp(m_ui.m_pButtonHelp, this);
    m_ui.m_pButtonClose->BindNativeEvent(this, HUDEvent::Click, &DlgNpcShop::OnClose);
    // Both tabs share one handler; it reads the state of both radio buttons instead of asking
    // which one raised the event.
    radGoods_->BindNativeEvent(this, HUDEvent::Checked, &DlgNpcShop::OnTab);
    radBack_->BindNativeEvent(this, HUDEvent::Checked, &DlgNpcShop::OnTab);
    m_ui.m_pButtonRepair->BindNativeEvent(this, HUDEvent::Click, &DlgNpcShop::OnRepair);
    m_ui.m_pButtonRepair->BindNativeEvent(this, HUDEvent::DragOver, &DlgNpcShop::OnRepairDragOver);
    m_ui.m_pButtonRepair->BindNativeEvent(this, HUDEvent::Drop, &DlgNpcShop::OnRepairDrop);
    m_ui.m_pButtonRepair->BindNativeEvent(this, HUDEvent::DragEnd, &DlgNpcShop::OnRepairDragEnd);
    m_ui.m_pButtonRepairAll->BindNativeEvent(this, HUDEvent::Click, &DlgNpcShop::OnRepairAll);
    m_ui.m_pButtonJudge->BindNativeEvent(this, HUDEvent::Click, &DlgNpcShop::OnJudge);
    m_ui.m_pButtonJudge->BindNativeEvent(this, HUDEvent::DragOver, &DlgNpcShop::OnJudgeDragOver);
    m_ui.m_pButtonJudge->BindNativeEvent(this, HUDEvent::Drop, &DlgNpcShop::OnJudgeDrop);
    m_ui.m_pButtonJudge->BindNativeEvent(this, HUDEvent::DragEnd, &DlgNpcShop::OnJudgeDragEnd);
    m_ui.m_pButtonJudgeAll->BindNativeEvent(this, HUDEvent::Click, &DlgNpcShop::OnJudgeAll);
    return 1;
}

// Gives null when no window has that name and also when the window found is not a button. The
// const_cast lets a const getter use the window lookup; nothing is modified here.
CHUDButton* DlgNpcShop::GetButton(const char* name) const {
    return dynamic_cast<CHUDButton*>(const_cast<DlgNpcShop*>(this)->FindWindowByName(name));
}

// ---------------------------------------------------------------------------------------------------
// Showing and hiding

void DlgNpcShop::OnShow() {
    // A refused opening hides the dialog again and returns before the base OnShow, so the package
    // is not opened and rule 1014 is not entered.
    if (IsActionBlocked(kOpenAction, true)) {
        Show(0);
        return;
    }
    if (goods_) goods_->Reset();
    if (g_pDlgPackage) {
        g_pDlgPackage->Show(1);
        g_pDlgPackage->PlaceBeside(this);
    }
    // Paired with LeaveRule in OnHide; the same rule number must be used in both places.
    EnterRule(kRule);
    CHUDDialog::OnShow();
}

// The one place where a visit is closed from the player's side: the close button, Escape and the
// server's closing reasons all go through Show(0). It tells the server, then undoes what the visit
// left behind: disabled package slots, a running drag, the entered rule and the buying window.
void DlgNpcShop::OnHide() {
    SendToServer(NewGameMessage(6, kMsgTradeFinish), 0);
    RequestGuiControl(kGuiControlClosed, kGuiId);
    if (g_pDlgPackage) g_pDlgPackage->SetAllSlotsEnabled(1);
    // A repair or appraisal session may still be running inside DoDragDrop; cancelling it lets
    // OnRepair or OnJudge go on to its own clean-up.
    if (CHUDInput* input = CHUDInput_Existing()) input->CancelDrag();
    LeaveRule(kRule);
    CHUDDialog::OnHide();
    if (g_pShopBuyGuiProxy) g_pShopBuyGuiProxy->Show(0);
    // A player carrying a buff of kind 114 gets message 291 on closing, otherwise 290.
    const bool dead = g_pBuffSpec && g_pBuffSpec->LocalHasBuffKind(kDeadBuffKind);
    PromptService_Instance().ShowErrorMessage(dead ? 291 : 290);
}

void DlgNpcShop::OnKeyDown(CHUDKeyMsg& msg) {
    // Escape is marked as handled and does not reach the base handler; other keys are passed on to
    // it.
    if (msg.virtualKey == platform::VK_ESCAPE) {
        Show(0);
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgNpcShop::OnClose(CHUDEventArgs*) {
    Show(0);
}

// A tab other than 0 or 1 selects no radio button and gives 0, as does a button that is not bound
// yet.
int DlgNpcShop::IsTabChecked(int tab) const {
    const CHUDRadioButton* radio = tab == 0 ? radGoods_ : tab == 1 ? radBack_ : nullptr;
    return radio ? radio->GetCheck() : 0;
}

void DlgNpcShop::ShowPanelsByTabs() {
    if (goods_) goods_->Show(IsTabChecked(0) ? 1 : 0);
    if (getBack_) getBack_->Show(IsTabChecked(1) ? 1 : 0);
}

void DlgNpcShop::OnTab(CHUDEventArgs*) {
    ShowPanelsByTabs();
}

// Acts only while the shop status is set, and clears it first, so a repeated finish message does
// nothing. Reason 1 shows a message but leaves the dialog open; reasons 2 to 5 close it; other
// values just clear the status.
void DlgNpcShop::OnShopServerFinish(std::uint32_t reason) {
    if (!HasGameStatus(kShopStatus)) return;
    PlayerMgr::SetGameStatus(kShopStatus, false);
    static constexpr std::int32_t kErrors[] = {281, 283, 285, 287};
    if (reason == 1) {
        PromptService_Instance().ShowErrorMessage(256);
    } else if (reason >= 2 && reason <= 5) {
        Show(0);
        // Reason 2 is the first entry: reason 2 gives 281, reason 4 gives 285 and reason 5 gives
        // 287. The range check above keeps the index within 0 to 3.
        PromptService_Instance().ShowErrorMessage(kErrors[reason - 2]);
    }
}

// ---------------------------------------------------------------------------------------------------
// Messages

int DlgNpcShop::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // A login message whose intake was refused leaves the repair mode as it was. This method
    // returns 1 on each path, whether or not the message was used.
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgNpcShop")) return 1;
    switch (messageId) {
        case kMsgLogin:
            repairAllMode_ = 0;
            break;
        case kMsgLogout:
            PlayerMgr::SetGameStatus(kShopStatus, false);
            break;
        case kMsgShopInit:
            // The goods are the data layer's; a list it did not take opens nothing.
            if (RefuseCutIntake(messageId, "DlgNpcShop")) break;
            // Showing comes before Refresh because OnShow resets the goods panel; in the opposite
            // order the new goods would be reset again.
            Show(1);
            if (goods_) goods_->Refresh();
            if (radGoods_) radGoods_->SetCheck(1);
            // Called directly so that the panels match the tabs even if the goods tab was already
            // checked from the last visit.
            ShowPanelsByTabs();
            if (g_pShopBuyGuiProxy) g_pShopBuyGuiProxy->ShowListedGoods();
            break;
        case kMsgShopUpdate:
            if (RefuseCutIntake(messageId, "DlgNpcShop")) break;
            if (goods_) goods_->Refresh();
            if (g_pShopBuyGuiProxy) g_pShopBuyGuiProxy->ShowListedGoods();
            break;
        case kMsgShopResponse: {
            if (!reader) break;
            // One 64-bit value packs the answer: the low 8 bits are the action and the high 32
            // bits the cost. For example 0x0000012C00000006 is action 6, repair everything, at a
            // cost of 300. Other actions are ignored here.
            const std::uint64_t value = reader->TakeBits64(64);
            if (reader->Overrun()) break;
            if ((value & 0xFF) == kRepairAll) {
                ShowRepairAllConfirm(static_cast<std::int64_t>(value >> 32));
                // ShowRepairAllConfirm returns early when it has no text to show, without clearing
                // the pending repair; these two lines cover that path.
                repairAllMode_ = 0;
                repairItemGuid_.clear();
            }
            break;
        }
        case kMsgShopServerFinish: {
            if (!reader) break;
            const std::uint32_t reason = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "DlgNpcShop")) break;
            // The shop's data is cleared whatever the reason, even when OnShopServerFinish then
            // finds no shop status and does nothing.
            if (g_pShopManage) g_pShopManage->ClearShop();
            OnShopServerFinish(reason);
            break;
        }
        case kMsgItemContainerUpdate:
        case kMsgItemInstanceUpdate:
            // The first 32 bits name the container; changes to containers other than the buy-back
            // one do not touch the entries.
            if (reader && reader->TakeBits(32) == static_cast<std::uint32_t>(kBuyBackContainer)) RefreshGetBack();
            break;
        case kMsgShowGui: {
            if (!reader) break;
            const std::uint64_t gui = reader->TakeBits64(64);
            const std::uint32_t flag = reader->TakeBits(8);
            // The fields must be read in this order, the 64-bit window id and then the 8-bit flag.
            // A flag other than 1 for this window closes it; a message that ended too soon is
            // ignored.
            if (!reader->Overrun() && gui == kGuiId && flag != 1) Show(0);
            break;
        }
        default:
            break;
    }
    return 1;
}

void DlgNpcShop::RefreshGetBack() {
    int newest = -1;
    if (g_pItemDAO) {
        const int size = static_cast<int>(g_pItemDAO->GetContainer(kBuyBackContainer).size());
        // Takes the used slots to be packed at the front, so the last used one is the newest sale.
        // With 20 slots of which 17 are free, newest is 20 - 17 - 1 = 2, and the entries get 2, 1,
        // 0, -1 and so on. An empty container starts at -1, as does a missing item store.
        newest = size - g_pItemDAO->CountFreeSlots(kBuyBackContainer) - 1;
    }
    for (int i = 0; i < PnlNpcShopGetBack::kEntries; ++i) {
        if (getBack_)
            if (PnlNpcShopGetBackItem* entry = getBack_->GetEntry(i)) entry->ShowEntry(newest - i);
        if (goods_)
            if (PnlNpcShopGetBackItem* entry = goods_->GetFrameEntry(i)) entry->ShowEntry(newest - i);
    }
}

// Looks through the panel's cells, so it finds just what those slots hold at the moment. The first
// match wins, and cells without an item object are skipped.
HUDSlot* DlgNpcShop::FindGoodsSlot(std::int32_t key) const {
    if (key == 0 || !goods_) return nullptr;
    for (int cell = 0; cell < PnlNpcShopGoods::kSlots; ++cell) {
        HUDSlot* slot = goods_->GetSlot(cell);
        auto* object = slot ? dynamic_cast<ItemSlotObject*>(slot->GetObject()) : nullptr;
        if (object && object->GetTemplateId() == key) return slot;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Repair

void DlgNpcShop::RestoreCursor() {
    CursorMgr& cursor = CursorMgr_Instance();
    cursor.Unlock();
    cursor.SetDefaultCursor();
}

void DlgNpcShop::OnRepair(CHUDEventArgs*) {
    // Set before the session starts, so that IsRepairMode and the repairing link answer true while
    // the player is picking items.
    repairMode_ = true;
    CursorMgr& cursor = CursorMgr_Instance();
    cursor.Unlock();
    cursor.SetCursor(kRepairCursor);
    cursor.Lock();
    // The drag data and session live on the stack. That works because DoDragDrop does not return
    // until the session is over, and the lines after it are the clean-up.
    SlotDragData data;
    CHUDDragArgs session(m_ui.m_pButtonRepair, &data);
    CHUDInput_Instance().DoDragDrop(&session);
    // However the mode ended (a right click, the shop hidden, the game quitting).
    AddSystemText("IDS_DLG_SHOP_REPAIR_CANCEL");
    PlayerMgr::SetGameStatus(kRepairStatus, false);
    RestoreCursor();
    repairMode_ = false;
}

void DlgNpcShop::OnRepairDragOver(CHUDDragArgs* args) {
    if (!args) return;
    HUDSlot* slot = AsSlot(args->target);
    // Worn equipment can be repaired as well as bag items, unlike appraisal, which takes bag slots
    // only. A disabled slot is refused in both.
    const bool accept = slot && slot->IsSlotEnabled() && (slot->slotTag == CItemDAO::kBag || slot->slotTag == CItemDAO::kEquipment);
    args->SetResultFlag(HUDDragResult::Accept, accept);
}

void DlgNpcShop::OnRepairDrop(CHUDDragArgs* args) {
    if (!args) return;
    HUDSlot* slot = AsSlot(args->target);
    const ItemInstanceRecord* item = slot && g_pItemDAO ? g_pItemDAO->GetItem(slot->slotTag, slot->slotIndex) : nullptr;
    if (!item) return;
    // A record can exist for an empty slot; a guid or a non-zero template id shows that it really
    // holds an item. Otherwise no request is sent and the drop is marked as not taken.
    if (!item->guid.empty() || item->templateId != 0) {
        RequestShop(kRepair, static_cast<std::uint8_t>(slot->slotTag), static_cast<std::uint16_t>(slot->slotIndex),
                    item->count, false);
        args->SetResultFlag(kHandled, true);
    } else {
        args->SetResultFlag(kHandled, false);
    }
}

void DlgNpcShop::OnRepairDragEnd(CHUDDragEndArgs* args) {
    // End code 5 alone finishes the mode. Other codes leave the result untouched, so one press of
    // the repair button can serve several items in a row.
    if (!args || args->endCode != 5) return; // a left click goes on repairing
    EndRepairMode();
    args->result |= HUDDragResult::EndSession;
}

// Also enables the package slots again, which the clean-up at the end of OnRepair does not do. The
// status and cursor steps are then repeated there without harm.
void DlgNpcShop::EndRepairMode() {
    PlayerMgr::SetGameStatus(kRepairStatus, false);
    RestoreCursor();
    if (g_pDlgPackage) g_pDlgPackage->SetAllSlotsEnabled(1);
}

void DlgNpcShop::OnRepairAll(CHUDEventArgs*) {
    // The last argument is true for this first request, which asks the cost, and false for the one
    // sent after the player agrees. Mode 1 records that the answer belongs to the button and not
    // to a repair item.
    RequestShop(kRepairAll, 0, 0, 0, true);
    repairAllMode_ = 1;
}

void DlgNpcShop::RepairWithItem(const ItemInstanceRecord* item, std::int32_t askCost) {
    if (!item) return;
    // The guid is copied before the request goes out, so the item record is not read again
    // afterwards.
    const std::string guid = item->guid;
    RequestItemRepair(item, askCost);
    // With askCost zero the repair is requested at once and no pending state is kept. Otherwise
    // mode 2 and the guid wait for the server's cost answer, and ShowRepairAllConfirm uses them.
    if (askCost) {
        repairAllMode_ = 2;
        repairItemGuid_ = guid;
    }
}

void DlgNpcShop::ShowRepairAllConfirm(std::int64_t cost) {
    std::string markup;
    BuildCurrencyHintText(markup, cost, "IDS_DLGNPCSHOP_REPAIRALL_BOX_FRONT");
    if (markup.empty()) return;
    // The box runs frames: the mode and the item are read when it has closed.
    const int result =
        ShowRichMessageBox(markup, GetHUDString("IDS_DLGNPCSHOP_REPAIRALL_TITLE"), 0, nullptr, false);
    if (RichBoxAgrees(result)) {
        // Mode 1 repeats the shop request without the cost flag; mode 2 looks the repair item up
        // again by guid, since its place in the bag may have changed while the box was open. Mode
        // 0, for instance after a login during the box, sends nothing.
        if (repairAllMode_ == 1)
            RequestShop(kRepairAll, 0, 0, 0, false);
        else if (repairAllMode_ == 2)
            RequestItemRepair(FindBagItemByGuid(repairItemGuid_), 0);
    }
    repairAllMode_ = 0;
    repairItemGuid_.clear();
}

// ---------------------------------------------------------------------------------------------------
// Appraisal

void DlgNpcShop::OnJudge(CHUDEventArgs*) {
    // The status mask 0x400040 contains the repair bit 0x40, which is kRepairStatus. An open
    // appraisal dialog also blocks the mode.
    if (HasGameStatus(kAppraisalRefusedStatus) || (g_pDlgJudge && g_pDlgJudge->IsVisible())) return;
    PlayerMgr::SetGameStatus(kAppraisalStatus, true);
    CursorMgr& cursor = CursorMgr_Instance();
    cursor.Unlock();
    cursor.SetCursor(kAppraisalCursor);
    cursor.Lock();
    IndexedSlotDragData data(0);
    CHUDDragArgs session(m_ui.m_pButtonJudge, &data);
    CHUDInput_Instance().DoDragDrop(&session);
    RestoreCursor();
    PlayerMgr::SetGameStatus(kAppraisalStatus, false);
}

void DlgNpcShop::OnJudgeDragOver(CHUDDragArgs* args) {
    if (!args) return;
    HUDSlot* slot = AsSlot(args->target);
    // The type of the drag data is checked too, so a session of another kind over this button's
    // handler is not accepted.
    const bool accept = args->data && args->data->GetDragType() == SlotDragKind::kAppraisal && slot &&
                        slot->IsSlotEnabled() && slot->slotTag == CItemDAO::kBag;
    args->SetResultFlag(HUDDragResult::Accept, accept);
}

void DlgNpcShop::OnJudgeDrop(CHUDDragArgs* args) {
    if (!args) return;
    HUDSlot* slot = AsSlot(args->target);
    // Looks in the bag whatever the slot's tag says, relying on OnJudgeDragOver having accepted
    // bag slots only.
    const ItemInstanceRecord* item = slot && g_pItemDAO ? g_pItemDAO->GetItem(CItemDAO::kBag, slot->slotIndex) : nullptr;
    if (!item) return;
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->templateId) : nullptr;
    if (CheckItemNotLocked(item) && t && g_pDlgJudge) {
        const std::int64_t cost = t->appraisalCost;
        const std::uint16_t index = static_cast<std::uint16_t>(slot->slotIndex);
        // Despite its name, a non-zero value ends the mode. A started appraisal stores 1 and
        // OnJudgeDragEnd closes the session; a refused one stores 0 and the player can pick
        // another item.
        judgeContinue_ = g_pDlgJudge->RequestAppraisal(cost, CItemDAO::kBag, index) ? 1 : 0;
    }
    args->SetResultFlag(kHandled, true);
}

void DlgNpcShop::OnJudgeDragEnd(CHUDDragEndArgs* args) {
    if (args && judgeContinue_ != 0) args->result |= HUDDragResult::EndSession;
    // Back to 1 after each drag end, so a refused request keeps the mode alive once only; a later
    // end without a new refusal, such as a cancel, closes it.
    judgeContinue_ = 1;
}

void DlgNpcShop::OnJudgeAll(CHUDEventArgs*) {
    std::int64_t cost = 0;
    if (g_pItemDAO) {
        const std::vector<ItemInstanceRecord> bag = g_pItemDAO->GetContainer(CItemDAO::kBag);
        // Adds one fee for each occupied slot, by template, without multiplying by the stack
        // count: fees of 100, 0 and 250 make 350.
        for (const ItemInstanceRecord& item : bag)
            if (!item.IsEmpty()) cost += GetAppraisalFee(item.templateId);
    }
    // A zero total covers an empty bag, a missing item store and items that carry no fee; the
    // player gets message 14312 and no box.
    if (cost == 0) {
        PromptService_Instance().ShowErrorMessage(14312);
        return;
    }
    std::string markup;
    BuildCurrencyHintText(markup, cost, "IDS_DLGNPCSHOP_JUDGE_ALL");
    if (markup.empty()) return;
    // The request is sent only after an explicit OK. It carries no cost: the total shown is worked
    // out here and is not passed on.
    if (RichBoxAgrees(ShowRichMessageBox(markup, CHUDString(), 0, nullptr, false)))
        RequestShop(kAppraiseAll, 0, 0, 0, true);
}
