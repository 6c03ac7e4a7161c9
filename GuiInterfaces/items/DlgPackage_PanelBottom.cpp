#include "GuiInterfaces/items/DlgPackage_PanelBottom.h"

#include "GuiInterfaces/trade/DlgP2PTrade.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/items/ItemLocations.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/SlotObject.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/common/utlCurrency.h"
#include "game/items/HeldItem.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDragData.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDInputBoxNumber.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "scene/ActionRules.h"
#include "services/text/TextConversion.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "shell/CursorMgr.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kDlgPackage_PanelBottomMessages[] = {DlgPackage_PanelBottom::kMsgCurrencyNotify, kMsgLogout,
                                                             DlgPackage_PanelBottom::kMsgTidyResponse};
constexpr int kStorage = 4;
constexpr std::int32_t kRuleItemMove = 122;
constexpr std::int32_t kHandled = 0x4;
constexpr std::int32_t kEndLeftClick = 1;
constexpr std::int32_t kErrorPlayerDead = 12000;
constexpr std::int32_t kSystemPromptColour = -1; // the system messages' own colour (opaque white)

enum Money : int { kGold = 0, kGoldTicket = 1, kSilver = 2, kSilverTicket = 3 };

bool PlayerIsDead(bool notify) {
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    const bool dead = local && local->IsDead();
    if (dead && notify) PromptService_Instance().ShowErrorMessage(kErrorPlayerDead);
    return dead;
}

void SetLockedCursor(std::int32_t index) {
    CursorMgr& cursor = CursorMgr_Instance();
    cursor.Unlock();
    cursor.SetCursor(index);
    cursor.Lock();
}

HUDSlot* AsSlot(CHUDWindow* window) {
    return window && window->GetTypeID() == HUDSlot::kTypeId ? dynamic_cast<HUDSlot*>(window) : nullptr;
}

const ItemInstanceRecord* RecordOf(const HUDSlot* slot) {
    return slot && g_pItemDAO ? g_pItemDAO->GetItem(slot->slotTag, slot->slotIndex) : nullptr;
}

void BottomPrompt(const char* key) {
    std::string text;
    WideToString(GetHUDString(key), text, true);
    PromptService_Instance().ShowPrompt("%s", text);
}

void InvalidArea() {
    if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessage(GetHUDString("IDS_PACKAGE_PANELBOTTOM_INVALIAREA"),
                                                           kSystemPromptColour);
}

bool TradeOpen() {
    return g_pDlgP2PTrade && g_pDlgP2PTrade->IsVisible();
}

void ToggleWorldDialog(const char* name) {
    if (CHUDWindow* dialog = FindWorldScreenDialog(name)) dialog->Show(dialog->IsVisible() ? 0 : 1);
}

} // namespace

DlgPackage_PanelBottom::DlgPackage_PanelBottom(CHUDWindow* parent)
    : CHUDPanel(parent),
      tidyTimer_(std::make_unique<IntervalTimer>(MakeTimerCallback(this, &DlgPackage_PanelBottom::OnTidyTimer),
                                                 kTidyLockMs)) {
    IntervalTimerList::Instance().Add(tidyTimer_.get());
    for (std::uint32_t id : kDlgPackage_PanelBottomMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgPackage_PanelBottom::OnMessage));
}

DlgPackage_PanelBottom::~DlgPackage_PanelBottom() {
    for (std::uint32_t id : kDlgPackage_PanelBottomMessages) DataLayer_Instance().Unsubscribe(id, this);
    IntervalTimerList::Instance().Remove(tidyTimer_.get());
}

bool DlgPackage_PanelBottom::OnLayoutLoaded() {
    static const char* const remainNames[4] = {
        "DlgPackage_PanelBottom_BtnRemainGold", "DlgPackage_PanelBottom_BtnRemainGoldTicket",
        "DlgPackage_PanelBottom_BtnRemainSilver", "DlgPackage_PanelBottom_BtnRemainSilverTicket"};
    // The gold button's name is spelled this way in the layout.
    static const char* const useNames[4] = {"DlgPackage_PanelBottom_BtnUseGlod", "DlgPackage_PanelBottom_BtnUseGoldTicket",
                                            "DlgPackage_PanelBottom_BtnUseSilver",
                                            "DlgPackage_PanelBottom_BtnUseSilverTicket"};
    static const char* const radioNames[4] = {"DlgPackage_PanelBottom_RadUseGold", "DlgPackage_PanelBottom_RadUseGoldTicket",
                                              "DlgPackage_PanelBottom_RadUseSilver",
                                              "DlgPackage_PanelBottom_RadUseSilverTicket"};
    for (int i = 0; i < 4; ++i) {
        remain_[i] = dynamic_cast<CHUDButton*>(FindChildByName(remainNames[i]));
        use_[i] = dynamic_cast<CHUDButton*>(FindChildByName(useNames[i]));
        radios_[i] = dynamic_cast<CHUDRadioButton*>(FindChildByName(radioNames[i]));
        if (!remain_[i] || !use_[i] || !radios_[i]) return false;
        use_[i]->BindNativeEvent(this, HUDEvent::Click, &DlgPackage_PanelBottom::OnUseButton);
        radios_[i]->BindNativeEvent(this, HUDEvent::Checked, &DlgPackage_PanelBottom::OnRadioChecked);
    }
    charge_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgPackage_PanelBottom_BtnCharge"));
    exchange_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgPackage_PanelBottom_BtnExchange"));
    tidy_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgPackage_PanelBottom_BtnTidy"));
    stall_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgPackage_PanelBottom_BtnStall"));
    split_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgPackage_PanelBottom_BtnSplit"));
    if (!charge_ || !exchange_ || !tidy_ || !stall_ || !split_) return false;
    charge_->BindNativeEvent(this, HUDEvent::Click, &DlgPackage_PanelBottom::OnCharge);
    exchange_->BindNativeEvent(this, HUDEvent::Click, &DlgPackage_PanelBottom::OnExchange);
    tidy_->BindNativeEvent(this, HUDEvent::Click, &DlgPackage_PanelBottom::OnTidy);
    stall_->BindNativeEvent(this, HUDEvent::Click, &DlgPackage_PanelBottom::OnStall);
    split_->BindNativeEvent(this, HUDEvent::Click, &DlgPackage_PanelBottom::OnSplit);
    split_->BindNativeEvent(this, HUDEvent::DragOver, &DlgPackage_PanelBottom::OnSplitDragOver);
    split_->BindNativeEvent(this, HUDEvent::Drop, &DlgPackage_PanelBottom::OnSplitDrop);
    split_->BindNativeEvent(this, HUDEvent::DragEnd, &DlgPackage_PanelBottom::OnSplitDragEnd);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Money

void DlgPackage_PanelBottom::UpdateCurrencies() {
    if (!g_pCurrencyManageSpec) return;
    const CurrencyBalance* balance = g_pCurrencyManageSpec->GetCurrencyBalance();
    const std::int64_t amounts[4] = {balance->gold, balance->goldTicket, balance->silver, balance->silverTicket};
    for (int i = 0; i < 4; ++i)
        if (remain_[i]) {
            CHUDString text;
            remain_[i]->SetCaption(FormatMoney(text, amounts[i], false, kCurrencyUnknown));
        }
    const std::uint8_t* flags = g_pCurrencyManageSpec->GetCurrencyFlags();
    if (radios_[kGold] && radios_[kGoldTicket]) {
        radios_[kGoldTicket]->SetCheck(flags[0] ? 1 : 0);
        radios_[kGold]->SetCheck(flags[0] ? 0 : 1);
    }
    if (radios_[kSilver] && radios_[kSilverTicket]) {
        radios_[kSilverTicket]->SetCheck(flags[1] ? 1 : 0);
        radios_[kSilver]->SetCheck(flags[1] ? 0 : 1);
    }
}

void DlgPackage_PanelBottom::ChangeConsumeCurrency() {
    const std::uint32_t goldKind = radios_[kGoldTicket] && radios_[kGoldTicket]->GetCheck() ? 1 : 0;
    const std::uint32_t silverKind = radios_[kSilverTicket] && radios_[kSilverTicket]->GetCheck() ? 1 : 0;
    const std::uint8_t* flags = g_pCurrencyManageSpec ? g_pCurrencyManageSpec->GetCurrencyFlags() : nullptr;
    if (flags && goldKind != (flags[0] ? 1u : 0u))
        BottomPrompt(goldKind ? "IDS_DLG_PACKAGE_USE_GTICKET" : "IDS_DLG_PACKAGE_USE_GOLD");
    if (flags && silverKind != (flags[1] ? 1u : 0u))
        BottomPrompt(silverKind ? "IDS_DLG_PACKAGE_USE_STICKET" : "IDS_DLG_PACKAGE_USE_SILVER");
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgSetConsumeCoinType);
    if (!message) return;
    message->PutBits(goldKind, 32);
    message->PutBits(silverKind, 32);
    SendToServer(message, 0);
}

void DlgPackage_PanelBottom::OnUseButton(CHUDEventArgs* args) {
    for (int i = 0; i < 4; ++i)
        if (args && args->sender == use_[i] && radios_[i]) radios_[i]->SetCheck(1);
    ChangeConsumeCurrency();
}

void DlgPackage_PanelBottom::OnRadioChecked(CHUDEventArgs*) {
    ChangeConsumeCurrency();
}

void DlgPackage_PanelBottom::OnCharge(CHUDEventArgs*) {
    ToggleWorldDialog("DlgCurrencyCharge");
}

void DlgPackage_PanelBottom::OnExchange(CHUDEventArgs*) {
    ToggleWorldDialog("DlgCurrencyExchange");
}

void DlgPackage_PanelBottom::OnStall(CHUDEventArgs*) {
    if (g_pDlgStallHost) g_pDlgStallHost->RequestStall();
}

// ---------------------------------------------------------------------------------------------------
// Tidy

void DlgPackage_PanelBottom::OnTidy(CHUDEventArgs*) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgArrangePack);
    if (!message) return;
    message->PutBits(ItemContainer::kBag, 32);
    SendToServer(message, 0);
}

void DlgPackage_PanelBottom::OnTidyTimer(IntervalTimer*) {
    if (tidy_) tidy_->Enable(1);
}

int DlgPackage_PanelBottom::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgCurrencyNotify:
            // The purse shows the data layer's balances: a notice it refused changes nothing here.
            if (RefuseCutIntake(messageId, "DlgPackage_PanelBottom")) return 1;
            UpdateCurrencies();
            return 1;
        case kMsgLogout:
            tidyTimer_->Stop();
            if (tidy_) tidy_->Enable(1);
            // The purse the data layer emptied.
            UpdateCurrencies();
            return 1;
        case kMsgTidyResponse: {
            if (!reader) return 1;
            reader->TakeBits(32);
            const std::uint32_t success = reader->TakeBits(32);
            if (reader->Overrun() || !success) return 1;
            tidyTimer_->Start(true);
            if (tidy_) tidy_->Enable(0);
            return 1;
        }
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------------------
// Split

void DlgPackage_PanelBottom::ForgetSource() {
    if (splitSource_) splitSource_->ClearObjectFlags(SlotObject::kFlagHeld);
    splitSource_ = nullptr;
}

void DlgPackage_PanelBottom::RestoreCursor() {
    CursorMgr& cursor = CursorMgr_Instance();
    cursor.Unlock();
    cursor.SetDefaultCursor();
}

bool DlgPackage_PanelBottom::AskSplitCount(HeldItem& carried) {
    const HeldItem held(RecordOf(splitSource_));
    if (!held.IsHeld()) return false;
    int count = 1;
    const int answer = InputNumber(count, GetHUDString("IDS_DLG_PACKAGE_DEPART_NUM"),
                                   GetHUDString("IDS_DLG_PACKAGE_DEPART_CONFIRM"), 1, held.Count());
    // The box ran nested frames in which the container may have been sent again: only the stack the
    // count was asked for, whole and still in its slot, is split.
    const ItemInstanceRecord* item = held.FindWhole();
    if (answer != CHUDInputBoxNumber::kResultOK || !item || item->slot != held.Slot() || item->count <= 1)
        return false;
    splitCount_ = count < 1 ? 1 : (count > item->count ? item->count : count);
    carried = held;
    return true;
}

void DlgPackage_PanelBottom::OnSplit(CHUDEventArgs*) {
    if (PlayerIsDead(true)) return;
    splitSource_ = nullptr;
    splitCount_ = 0;
    carrying_ = false;
    SetLockedCursor(kSplitCursor);
    SlotDragData data;
    CHUDDragArgs session(split_, &data);
    CHUDInput_Instance().DoDragDrop(&session);
    ForgetSource();
    carrying_ = false;
    RestoreCursor();
}

int DlgPackage_PanelBottom::SplitRequest(HUDSlot* slot) {
    if (!slot || (slot->slotTag != ItemContainer::kBag && slot->slotTag != kStorage)) return 0;
    const ItemInstanceRecord* item = RecordOf(slot);
    if (!item || item->count <= 1) return 0;
    splitSource_ = slot;
    splitCount_ = 0;
    carrying_ = false;
    SetLockedCursor(kSplitCursor);
    slot->SetObjectFlags(SlotObject::kFlagHeld);
    HeldItem carried;
    const bool carry = AskSplitCount(carried);
    if (carry) {
        carrying_ = true;
        slot->ShowDragIcon();
        SetLockedCursor(kCarryCursor);
        SlotDragData data;
        data.held = carried;
        CHUDDragArgs session(split_, &data);
        CHUDInput_Instance().DoDragDrop(&session);
    }
    RestoreCursor();
    ForgetSource();
    carrying_ = false;
    return carry ? 1 : 0;
}

void DlgPackage_PanelBottom::OnSplitDragOver(CHUDDragArgs* args) {
    if (!args) return;
    args->SetResultFlag(HUDDragResult::Accept, false);
    if (!args->data || args->data->GetDragType() != SlotDragKind::kSlot || args->target == args->source) return;
    if (!args->target) {
        args->SetResultFlag(HUDDragResult::Accept, true);
        return;
    }
    HUDSlot* slot = AsSlot(args->target);
    if (!slot) {
        if (splitSource_) InvalidArea();
        return;
    }
    if (!slot->IsSlotEnabled()) {
        if (splitSource_) InvalidArea();
        return;
    }
    if (slot->slotTag != ItemContainer::kBag && slot->slotTag != kStorage) {
        InvalidArea();
        return;
    }
    if (slot->GetObject() || splitSource_) args->SetResultFlag(HUDDragResult::Accept, true);
}

void DlgPackage_PanelBottom::OnSplitDrop(CHUDDragArgs* args) {
    if (!args) return;
    CHUDInput& input = CHUDInput_Instance();
    if (!splitSource_) {
        // First click: the slot whose stack is split.
        if (PlayerIsDead(true)) {
            args->SetResultFlag(HUDDragResult::Accept, false);
            return;
        }
        HUDSlot* slot = AsSlot(args->target);
        if (!slot) return;
        const ItemInstanceRecord* item = RecordOf(slot);
        if (!item) return;
        if (item->count <= 1) {
            input.CancelDrag();
            args->SetResultFlag(HUDDragResult::Accept, false);
            BottomPrompt("IDS_DLG_PACKAGE_NONDEPARTABLE");
            return;
        }
        splitSource_ = slot;
        slot->SetObjectFlags(SlotObject::kFlagHeld);
        HeldItem carried;
        auto* data = dynamic_cast<ItemDragData*>(args->data);
        if (AskSplitCount(carried) && data) {
            // The session's data carries the stack from now on, to the second click.
            data->held = carried;
            args->SetResultFlag(HUDDragResult::Accept, true);
            slot->ShowDragIcon();
        } else {
            input.CancelDrag();
            args->SetResultFlag(HUDDragResult::Accept, false);
        }
        SetLockedCursor(kCarryCursor);
        return;
    }
    // Second click: where the split part goes. The carry ran frames since the count was asked, in which
    // the container may have been sent again: the part comes only from the stack carried, whole and
    // still in its slot.
    const ItemInstanceRecord* item = FindCarriedItem(args->data, "split");
    if (!item) {
        ForgetSource();
        return;
    }
    HUDSlot* target = AsSlot(args->target);
    if (target) {
        if (target->slotTag != ItemContainer::kBag && target->slotTag != kStorage) return;
        if (!TradeOpen() && IsActionBlocked(kRuleItemMove, true)) return;
        SendItemMove(item->container, item->slot, target->slotTag, target->slotIndex, splitCount_);
        ForgetSource();
        args->SetResultFlag(kHandled, true);
        return;
    }
    if (item->container != ItemContainer::kBag) return;
    input.HideDragIcon();
    RestoreCursor();
    const HeldItem held(item);
    const std::int32_t count = splitCount_;
    const bool yes = HUDAskConsent(GetHUDString("IDS_DISCARD_YESNO"), CHUDString(),
                                   CHUDMessageBox::kYes | CHUDMessageBox::kNo);
    // The box ran nested frames as well: the same stack, whole and in the same slot, or nothing.
    const ItemInstanceRecord* still = held.FindWhole();
    if (yes && still && still->slot == held.Slot()) {
        if (TradeOpen())
            SendItemDrop(still->container, still->slot, count);
        else
            RequestItemDrop(still->container, still->slot, count);
    }
    ForgetSource();
    args->SetResultFlag(kHandled, true);
}

void DlgPackage_PanelBottom::OnSplitDragEnd(CHUDDragEndArgs* args) {
    if (!args) return;
    if (args->endCode == kEndLeftClick && splitSource_ && !carrying_) {
        // The first click chose the source: the session goes on for the second.
        carrying_ = true;
        args->result &= ~HUDDragResult::EndSession;
        return;
    }
    args->result |= HUDDragResult::EndSession;
    RestoreCursor();
}
