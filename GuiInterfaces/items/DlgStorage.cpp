/*
 * Runs the storage window: it lays out the foldable pages of item slots, turns clicks and drags
 * into requests, and redraws from the item data when messages arrive. Moving and tidying alter no
 * slot locally; a request goes out, and the slots are refreshed when update messages reach
 * OnMessage. OnInitDialog has to bind the pages and slots first, and its order makes a slot's
 * position in the list equal its storage index. The opened-slot count decides which slots are
 * enabled and which one is offered for purchase. Login and logout restore and save the open pages
 * per character.
 */
#include "GuiInterfaces/items/DlgStorage.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "GuiInterfaces/items/OpenSlotRequest.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/items/DlgPackage_PanelBottom.h"
#include "GuiInterfaces/items/PlaceOpenSlotButton.h"
#include "game/common/LocalPlayer.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/SlotObject.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/common/GuiSlotShiftClickEvent.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCommon.h"
#include "game/common/utlCurrency.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "game/items/ReadContainerSlot.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDragData.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"
#include "scene/ActionRules.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgStorage* g_pDlgStorage = nullptr;

namespace {

constexpr std::uint32_t kMsgStorageSlots = 801;
// The constructor subscribes from this list and the destructor unsubscribes from it, so an id
// added here is covered on both sides. It also needs a case in OnMessage, unless
// ChangesItemUsability accepts it.
constexpr std::uint32_t kDlgStorageMessages[] = {kMsgLogin,
                                       kMsgLogout,
                                       kMsgItemInstanceUpdate,
                                       kMsgItemContainerUpdate,
                                       kMsgItemLockInfoUpdate,
                                       kMsgTrumpInfoUpdate,
                                       kMsgRequirementsChanged,
                                       kMsgCharRenown,
                                       kMsgSpellBookChange,
                                       kMsgTitleInfo,
                                       kMsgTitleUpdate,
                                       kMsgStorageSlots,
                                       DlgStorage::kMsgShowControl,
                                       DlgStorage::kMsgTidyResponse};
constexpr std::int32_t kStorageSlotsAttribute = 25;
constexpr std::int32_t kCharacterIdAttribute = 0;
constexpr std::int32_t kHandled = 0x4;
constexpr std::uint64_t kGuiControlStorage = 4;
constexpr std::uint8_t kGuiControlClosed = 2;

struct PageRow {
    int firstId;
    int count;
    int firstIndex;
};
// Control ids start anew on each page while storage indexes run on: 30 + 30 + 20 + 20 = 100, which
// must match kSlotCount. Index 65 falls in the third row, 65 - 60 = 5, so its control id is 50005.
constexpr PageRow kPages[DlgStorage::kPageCount] = {{30000, 30, 0}, {40000, 30, 30}, {50000, 20, 60}, {60000, 20, 80}};

HUDSlot* AsSlot(CHUDWindow* window) {
    // A null window or one of another type gives null without reaching the cast.
    return window && window->GetTypeID() == HUDSlot::kTypeId ? dynamic_cast<HUDSlot*>(window) : nullptr;
}

void SendValues(std::uint32_t id, std::initializer_list<std::int32_t> values) {
    MessageWriterHolder message = NewGameMessage(kToServer, id);
    if (!message) return;
    for (std::int32_t v : values) message->PutBits(static_cast<std::uint32_t>(v), 32);
    SendToServer(message, 0);
}


} // namespace

DlgStorage::DlgStorage()
    : CHUDDialog(nullptr, -1, HUD_RECT()),
      tidyTimer_(std::make_unique<IntervalTimer>(MakeTimerCallback(this, &DlgStorage::OnTidyTimer), kTidyLockMs)) {
    g_pDlgStorage = this;
    for (std::uint32_t id : kDlgStorageMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgStorage::OnMessage));
    // The list gets a raw pointer while tidyTimer_ keeps ownership, so the destructor has to take
    // the timer out again.
    IntervalTimerList::Instance().Add(tidyTimer_.get());
}

DlgStorage::~DlgStorage() {
    for (std::uint32_t id : kDlgStorageMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Has to happen in the destructor body: members are destroyed after it, and the list would be
    // left pointing at a freed timer.
    IntervalTimerList::Instance().Remove(tidyTimer_.get());
    // Cleared only if it still points here, so a dialog created later keeps its registration when
    // the older one goes.
    if (g_pDlgStorage == this) g_pDlgStorage = nullptr;
}

// Returns 0 at the first control that is missing or of the wrong type, and 1 once everything is
// bound.
int DlgStorage::OnInitDialog() {
    for (int page = 0; page < kPageCount; ++page) {
        const std::string check = platform::FormatNarrow("DlgStorage_ChkPage%d", page + 1);
        pageChecks_[page] = dynamic_cast<CHUDCheckBox*>(FindWindowByName(check));
        if (!pageChecks_[page]) return 0;
        pageChecks_[page]->BindNativeEvent(this, HUDEvent::RightReleased, &DlgStorage::OnPageCheck);
        pageChecks_[page]->BindNativeEvent(this, HUDEvent::Checked, &DlgStorage::OnPageCheck);
    }
    // Emptied first, so that a second run does not append the slots behind those already listed.
    slots_.clear();
    for (int page = 0; page < kPageCount; ++page) {
        pages_[page] = dynamic_cast<CHUDPanel*>(FindWindowByName(platform::FormatNarrow("DlgStorage_%d", page + 1)));
        if (!pages_[page]) return 0;
        const PageRow& row = kPages[page];
        for (int i = 0; i < row.count; ++i) {
            auto* slot = dynamic_cast<HUDSlot*>(pages_[page]->FindChildByID(row.firstId + i));
            if (!slot) return 0;
            // The handlers build their move requests from this tag and index, so both have to
            // agree with the slot's position in slots_.
            slot->slotTag = kContainer;
            slot->slotIndex = row.firstIndex + i;
            slot->BindNativeEvent(this, HUDSlot::kEventRightClick, &DlgStorage::OnSlotRightClick);
            slot->BindNativeEvent(this, HUDEvent::DragOver, &DlgStorage::OnSlotDragOver);
            slot->BindNativeEvent(this, HUDEvent::Drop, &DlgStorage::OnSlotDrop);
            slot->BindNativeEvent(this, HUDSlot::kEventShiftClick, &DlgStorage::OnSlotShiftClick);
            slots_.push_back(slot);
        }
    }
    help_ = dynamic_cast<CHUDButton*>(FindWindowByName("DlgStorage_BtnHelp"));
    close_ = dynamic_cast<CHUDButton*>(FindWindowByName("DlgStorage_BtnClose"));
    openSlot_ = dynamic_cast<CHUDButton*>(FindWindowByName("DlgStorage_BtnOpenSlot"));
    tidy_ = dynamic_cast<CHUDButton*>(FindWindowByName("DlgStorage_BtnTidy"));
    if (!help_ || !close_ || !openSlot_ || !tidy_) return 0;
    BindDialogHelp(help_, this);
    close_->BindNativeEvent(this, HUDEvent::Click, &DlgStorage::OnClose);
    openSlot_->SetSprite(DlgPackage::kOpenSlotSprite);
    openSlot_->SetSpriteLoop(1);
    openSlot_->BindNativeEvent(this, HUDEvent::Click, &DlgStorage::OnOpenSlot);
    // Both distances come from the designed layout, so they have to be measured before LayoutPages
    // moves anything. With page 1 at 40 and 200 high and page 2 at 250, the gap is 250 - 240 = 10,
    // and it is used above the later pages too.
    pageGap_ = pages_[1]->GetPos().y - (pages_[0]->GetPos().y + pages_[0]->GetSize().height);
    bottomMargin_ = GetSize().height - (pages_[3]->GetPos().y + pages_[3]->GetSize().height);
    tidy_->BindNativeEvent(this, HUDEvent::Click, &DlgStorage::OnTidy);
    LayoutPages();
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Pages

void DlgStorage::LayoutPages() {
    if (!pages_[0]) return;
    const HUD_POSITION origin = pages_[0]->GetPos();
    int y = origin.y + pages_[0]->GetSize().height;
    // y is the bottom of the lowest open page so far; a folded page leaves it alone, so the next
    // one closes up. With page 1 ending at 240, a gap of 10, and pages 2 and 4 open at heights 200
    // and 140, page 2 goes to 250, page 4 to 460, and y ends at 600.
    for (int page = 1; page < kPageCount; ++page) {
        CHUDPanel* panel = pages_[page];
        if (!panel) continue;
        if (pageChecks_[page] && pageChecks_[page]->GetCheck()) {
            y += pageGap_;
            panel->Show(1);
            panel->SetPos(origin.x, y);
            y += panel->GetSize().height;
        } else {
            panel->Show(0);
        }
    }
    // The tidy button keeps its column and follows the lowest open page. With a bottom margin of
    // 50, the window of that example becomes 650 high.
    if (tidy_) tidy_->SetPos(tidy_->GetPos().x, y);
    y += bottomMargin_;
    SetSize(HUD_SIZE(GetSize().width, y));
    // Works from the new height, so it has to follow SetSize.
    KeepAboveLowestBottom();
    UpdateOpenSlotButton();
}

// The layout's "LowestBottom" is the line the storage stays above (the shortcut bar's top): grown past it by
// its pages, the storage moves up as far as it must; shorter again, it goes back down to where it stood.
void DlgStorage::KeepAboveLowestBottom() {
    std::int32_t lowest = 0;
    if (!GetPropDynamic().GetInt("LowestBottom", lowest)) return;
    const int height = GetSize().height;
    // While raised, the remembered top is the starting point, not the current one. With the line
    // at 700, a window at 200 and 600 high would end at 800, so 200 is remembered and the top
    // becomes 100. Shrunk to 400 it would end at 600, so it returns to 200. A window taller than
    // the line stays at 0.
    int top = raisedFrom_ >= 0 ? raisedFrom_ : GetPos().y;
    raisedFrom_ = -1;
    if (top + height > lowest) {
        raisedFrom_ = top;
        top = std::max(0, lowest - height);
    }
    SetPos(GetPos().x, top);
}

void DlgStorage::OnPageCheck(CHUDEventArgs* args) {
    // Page 1 cannot be folded: its box is checked again whenever it sends the event.
    if (args && args->sender == pageChecks_[0] && pageChecks_[0]) pageChecks_[0]->SetCheck(1);
    LayoutPages();
}

HUDSlot* DlgStorage::GetSlot(int index) const {
    return index >= 0 && index < static_cast<int>(slots_.size()) ? slots_[index] : nullptr;
}

int DlgStorage::PageFlags() const {
    // Bit n stands for page n + 1, and bit 0 is set in any case. Pages 2 and 4 open give 1 | 2 | 8
    // = 11.
    int flags = 1;
    for (int page = 1; page < kPageCount; ++page)
        if (pageChecks_[page] && pageChecks_[page]->GetCheck()) flags |= 1 << page;
    return flags;
}

// ---------------------------------------------------------------------------------------------------
// Opening slots

void DlgStorage::SetOpenedSlots(std::int32_t count) {
    openedSlots_ = count;
    // The opened slots are a run from index 0: a count of 35 enables 0 to 34 and disables 35 to
    // 99.
    for (HUDSlot* slot : slots_) slot->Enable(slot->slotIndex < count ? 1 : 0);
    UpdateOpenSlotButton();
}

const SlotOpenCost2* DlgStorage::OpenSlotCost() const {
    return OpenSlotCostOf(kContainer, openSlotTarget_);
}

void DlgStorage::UpdateOpenSlotButton() {
    if (!openSlot_) return;
    if (openedSlots_ >= kSlotCount) {
        openSlotTarget_ = nullptr;
        openSlot_->Show(0);
        return;
    }
    // The count is also the index of the first closed slot, so with 35 open the target is slot 35.
    // It has to be stored before OpenSlotCost runs, which looks up the cost for openSlotTarget_.
    openSlotTarget_ = GetSlot(openedSlots_);
    PlaceOpenSlotButton(openSlot_, openSlotTarget_, OpenSlotCost());
}

void DlgStorage::OnOpenSlot(CHUDEventArgs*) {
    // Should the callback run after the dialog is gone, the expired token makes it return null
    // instead of reading a member through a dangling pointer. Otherwise it returns the target of
    // that moment, not the one at the click.
    const std::weak_ptr<const char> alive = GetLifeToken();
    RequestOpenSlot(kContainer, openSlotTarget_,
                    [this, alive]() -> const HUDSlot* { return alive.expired() ? nullptr : openSlotTarget_; });
}

void DlgStorage::OnTidy(CHUDEventArgs*) {
    // The button stays enabled here; the lock starts only with a successful kMsgTidyResponse.
    SendValues(kMsgArrangePack, {kContainer});
}

void DlgStorage::OnTidyTimer(IntervalTimer*) {
    if (tidy_) tidy_->Enable(1);
}

void DlgStorage::OnClose(CHUDEventArgs*) {
    Show(0);
}

// ---------------------------------------------------------------------------------------------------
// Slots

HUDSlot* DlgStorage::SlotBySender(CHUDWindow* sender) const {
    if (!sender) return nullptr;
    // The sender is matched by control id within the pages, so the slot returned is one that
    // belongs to this window.
    for (CHUDPanel* page : pages_)
        if (page)
            if (HUDSlot* slot = AsSlot(page->FindChildByID(sender->GetID()))) return slot;
    return nullptr;
}

void DlgStorage::OnSlotRightClick(CHUDEventArgs* args) {
    HUDSlot* slot = SlotBySender(args ? args->sender : nullptr);
    if (!slot || !slot->GetObject() || !g_pItemDAO) return;
    const ItemInstanceRecord* item = g_pItemDAO->GetItem(kContainer, slot->slotIndex);
    if (!item) return;
    // A result of -1 means the bag has no free place, and the click does nothing. Otherwise the
    // whole stack moves, since MoveItemRecord sends the record's own count.
    const int free = g_pItemDAO->FindFreeSlot(DlgPackage::kContainer);
    if (free != -1) MoveItemRecord(item, DlgPackage::kContainer, free);
}

void DlgStorage::OnSlotDragOver(CHUDDragArgs* args) {
    if (!args) return;
    // Refused from the start, so the early returns below need not clear it; only an enabled slot
    // of the bag or the storage sets it again.
    args->SetResultFlag(HUDDragResult::Accept, false);
    if (!args->data || args->data->GetDragType() != SlotDragKind::kSlot) return;
    if (args->target == args->source) return;
    if (!args->target) {
        PromptService_Instance().ShowPromptByKey("IDS_DRAG_CANNOT_DROP");
        return;
    }
    if (HUDSlot* slot = AsSlot(args->target)) {
        if (!slot->IsSlotEnabled()) {
            PromptService_Instance().ShowPromptByKey("IDS_DRAG_SLOT_NOT_ENABLE");
            return;
        }
        if (slot->slotTag == DlgPackage::kContainer || slot->slotTag == kContainer)
            args->SetResultFlag(HUDDragResult::Accept, true);
        return;
    }
    // The bag's purchase button is not a slot, so it gets past the branch above; it shows the same
    // prompt as a closed slot.
    if (g_pDlgPackage && args->target == g_pDlgPackage->GetOpenSlotButton())
        PromptService_Instance().ShowPromptByKey("IDS_DRAG_SLOT_NOT_ENABLE");
}

void DlgStorage::OnSlotDrop(CHUDDragArgs* args) {
    if (!args) return;
    HUDSlot* source = AsSlot(args->source);
    HUDSlot* target = AsSlot(args->target);
    args->SetResultFlag(kHandled, source && target);
    if (!source || !target) return;
    // The drag ran frames since the pick-up: only the item carried, still in its storage slot, moves.
    const ItemInstanceRecord* item = FindCarriedItem(args->data, "storage drop");
    // If the carried item is no longer in the source's container, nothing is sent and the flag set
    // above is taken back. The target's own tag is used, so one call serves both rearranging and
    // withdrawing.
    if (item && item->container == source->slotTag)
        MoveItemRecord(item, target->slotTag, target->slotIndex);
    else
        args->SetResultFlag(kHandled, false);
}

void DlgStorage::OnSlotShiftClick(GuiSlotShiftClickEvent* args) {
    if (!args || !g_pDlgPackage || !g_pDlgPackage->GetBottomPanel()) return;
    if (g_pDlgPackage->GetBottomPanel()->SplitRequest(AsSlot(args->slot))) args->handled = 1;
}

// ---------------------------------------------------------------------------------------------------
// Showing

void DlgStorage::OnShow() {
    // The return comes before EnterRule, so a blocked window does not enter kRule.
    if (IsActionBlocked(kShowRule, true)) {
        Show(0);
        return;
    }
    CHUDDialog::OnShow();
    EnterRule(kRule);
    if (!g_pDlgPackage) return;
    g_pDlgPackage->Show(1);
    g_pDlgPackage->PlaceBeside(this);
}

void DlgStorage::OnHide() {
    CHUDDialog::OnHide();
    // While kShowRule blocks, the bag is left as it is.
    if (!IsActionBlocked(kShowRule, true) && g_pDlgPackage) g_pDlgPackage->Show(0);
    RequestGuiControl(kGuiControlClosed, kGuiControlStorage);
    CHUDInput_Instance().CancelDrag();
    LeaveRule(kRule);
}

void DlgStorage::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_ESCAPE) {
        Show(0);
        // Escape is marked as handled and does not reach the base class.
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

// ---------------------------------------------------------------------------------------------------
// Game messages

void DlgStorage::RefreshUsable() {
    if (!g_pItemDAO) return;
    for (const ItemInstanceRecord& item : g_pItemDAO->GetContainer(kContainer))
        if (item.templateId != 0 && item.slot < slots_.size()) UpdateItemSlotUsable(slots_[item.slot], &item);
}

int DlgStorage::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgStorage")) return 1;
    switch (messageId) {
        case kMsgLogin: {
            // Without a player the flags stay 0 and pages 2 to 4 are folded. A stored 11 is binary
            // 1011: bits 1 and 3 open pages 2 and 4, and bit 2 leaves page 3 closed.
            int flags = 0;
            const PlayerRecord* player = LocalPlayer();
            characterId_ = player ? player->Attr(kCharacterIdAttribute) : 0;
            if (player) g_ProfileAccount.GetSetting(platform::FormatNarrow(kPageFlagKey, characterId_).c_str(), flags);
            for (int page = 1; page < kPageCount; ++page)
                if (pageChecks_[page]) pageChecks_[page]->SetCheck((flags >> page) & 1);
            LayoutPages();
            return 1;
        }
        case kMsgLogout: {
            // The data layer has already forgotten the character when the logout arrives here: the flags go
            // under the character that logged in.
            g_ProfileAccount.SetSetting(platform::FormatNarrow(kPageFlagKey, characterId_).c_str(), PageFlags());
            g_ProfileAccount.Save();
            Show(0);
            for (HUDSlot* slot : slots_) {
                slot->SetSlotEnabled(1);
                slot->ClearObjectFlags(SlotObject::kFlagHeld | SlotObject::kFlagSlotLocked);
            }
            // The tidy lock ends with the session; otherwise the button would stay disabled for
            // the next character.
            tidyTimer_->Stop();
            if (tidy_) tidy_->Enable(1);
            return 1;
        }
        case kMsgShowControl: {
            if (!reader) return 1;
            const std::uint32_t show = reader->TakeBits(32);
            // The value counts only if the message was long enough to hold it.
            if (reader->Overrun()) return 1;
            Show(show ? 1 : 0);
            return 1;
        }
        case kMsgTidyResponse: {
            if (!reader) return 1;
            // The first value is read only to get past it; the second tells whether the tidying
            // succeeded. Only success disables the button and starts the timer that enables it
            // again.
            reader->TakeBits(32);
            const std::uint32_t success = reader->TakeBits(32);
            if (reader->Overrun() || !success) return 1;
            if (tidy_) tidy_->Enable(0);
            tidyTimer_->Start(true);
            return 1;
        }
        case kMsgItemInstanceUpdate:
        case kMsgTrumpInfoUpdate: {
            std::int32_t index = 0;
            if (!ReadContainerSlot(reader, kContainer, &index)) return 1;
            UpdateItemSlot(GetSlot(index), kContainer, index);
            return 1;
        }
        case kMsgItemContainerUpdate: {
            if (!ReadContainerSlot(reader, kContainer) || !g_pItemDAO) return 1;
            for (int i = 0; i < kSlotCount; ++i) UpdateItemSlot(GetSlot(i), kContainer, i);
            // The container's size serves as the opened count: 35 entries enable 35 slots.
            SetOpenedSlots(static_cast<std::int32_t>(g_pItemDAO->GetContainer(kContainer).size()));
            return 1;
        }
        case kMsgItemLockInfoUpdate: {
            if (!ReadContainerSlot(reader, kContainer) || !g_pItemDAO) return 1;
            for (HUDSlot* slot : slots_) SetItemSlotLocked(slot, g_pItemDAO->IsSlotLocked(kContainer, slot->slotIndex));
            return 1;
        }
        case kMsgStorageSlots:
            // The count is taken from the player record, not from the message itself.
            if (const PlayerRecord* player = LocalPlayer()) SetOpenedSlots(player->Attr(kStorageSlotsAttribute));
            return 1;
        default:
            // Returning 0 leaves the message unhandled; the ids that affect usability need no case
            // of their own.
            if (!ChangesItemUsability(messageId)) return 0;
            RefreshUsable();
            return 1;
    }
}
