/*
 * Keeps one mount item in a slot, uses it on a click and lets the player drag the dialog by that
 * same slot. Messages drive the content: the fast-ride message names a template, which is looked
 * up in the bag, and bag updates and equipment swaps refresh what is shown. The template stays in
 * mount_ even when the bag has no such item, so a later lookup can use it. A press on the slot
 * starts a move with the mouse captured, and the release decides whether it was a click.
 */
#include "GuiInterfaces/combat/DlgFastRide.h"

#include "GuiInterfaces/character/DlgAction.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "game/items/ItemLocations.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/items/GuidField.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMouseMsg.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"

DlgFastRide* g_pDlgFastRide = nullptr;

namespace {
constexpr const char* kDlgFastRideLogFile = "GuiInterfaces\\DlgFastRide";
constexpr std::uint32_t kMsgItemUpdate = 258; // INLMSG_ITEM_INSTANCE_UPDATE
constexpr std::uint32_t kMsgFastRide = 724;   // INLMSG_NOTIFY_FAST_RIDE
// The constructor and destructor both walk this list, so an id added here is subscribed and
// unsubscribed together.
constexpr std::uint32_t kDlgFastRideMessages[] = {kMsgFastRide, kMsgPlayerLogout, kMsgItemUpdate, kMsgEquipSwap};
constexpr std::int32_t kErrorRideStopsBattle = 17501;
} // namespace

DlgFastRide::DlgFastRide() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgFastRide = this;
    for (std::uint32_t id : kDlgFastRideMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgFastRide::OnMessage));
}

// The handlers point at this dialog, so they must be gone before it is. The global is cleared only
// if it still names this instance, which keeps a newer dialog's registration intact.
DlgFastRide::~DlgFastRide() {
    for (std::uint32_t id : kDlgFastRideMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgFastRide == this) g_pDlgFastRide = nullptr;
}

int DlgFastRide::OnInitDialog() {
    slot_ = BindDialogControl<HUDSlot>(this, "DlgRide_Slot", "m_ui.m_pSlot", kDlgFastRideLogFile, __LINE__);
    if (!slot_) return 0;
    slot_->slotTag = kSlotContainer;
    slot_->Enable(1);
    slot_->SetDraggable(0);
    slot_->BindNativeEvent(this, HUDEvent::Click, &DlgFastRide::OnSlotClick);
    slot_->BindNativeEvent(this, HUDSlot::kEventRightClick, &DlgFastRide::OnSlotClick);
    slot_->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgFastRide::OnSlotPress);
    slot_->BindNativeEvent(this, HUDEvent::LeftReleased, &DlgFastRide::OnSlotRelease);
    // Taken before the move below, so it holds the layout's position even when the dialog is
    // placed beside the prompt.
    loadedPos_ = GetPos();
    // Just left of the system prompt window, top edges level; a place off the screen (the prompt at the
    // screen's left edge) keeps the layout's.
    if (CHUDWindow* prompt = CHUDInput_Instance().FindWindowByName("DlgSystem_Prompt")) {
        const HUD_POSITION at(prompt->GetPos().x - GetSize().width, prompt->GetPos().y);
        const HUD_SIZE& screen = CHUDManager_Instance().GetScreenSize();
        // With a dialog 60 wide, a prompt at x 300 gives x 240, while a prompt at x 40 gives -20
        // and the move is skipped.
        if (at.x >= 0 && at.y >= 0 && at.x + GetSize().width <= screen.width && at.y + GetSize().height <= screen.height)
            SetPos(at);
    }
    return 1;
}

void DlgFastRide::OnSlotPress(CHUDEventArgs*) {
    // Keeps the grabbed point under the cursor: dialog at (100, 200) and cursor at (110, 215) give
    // (-10, -15), so a cursor at (150, 215) later puts the dialog at (140, 200).
    grabOffset_ = GetPos() - HUDGetCursorPos();
    pressedAt_ = GetPos();
    moving_ = true;
    CHUDInput_Instance().SetCapture(this);
}

void DlgFastRide::OnSlotRelease(CHUDEventArgs*) {
    EndMove();
}

// Reached from both the slot's release event and the dialog's button-up; the flag makes a second
// call harmless and releases the capture once per press.
void DlgFastRide::EndMove() {
    if (!moving_) return;
    moving_ = false;
    CHUDInput_Instance().ReleaseCapture(this);
}

void DlgFastRide::OnMouseMove(CHUDMouseMsg& msg) {
    if (moving_) {
        SetPos(msg.origin + msg.point + grabOffset_);
        return;
    }
    CHUDDialog::OnMouseMove(msg);
}

void DlgFastRide::OnLeftButtonUp(CHUDMouseMsg& msg) {
    if (moving_) {
        // Ends the move first, so the capture is already released when the click handler runs the
        // ride.
        EndMove();
        // The dialog holds the mouse while the slot is pressed, so the release comes here: pressed and
        // released without moving the dialog is a click on the slot (event 107), which rides.
        if (slot_ && GetPos().x == pressedAt_.x && GetPos().y == pressedAt_.y) {
            CHUDEventArgs args(slot_, slot_->GetID(), HUDEvent::Click);
            slot_->FireEvent(HUDEvent::Click, args);
        }
        return;
    }
    CHUDDialog::OnLeftButtonUp(msg);
}

bool DlgFastRide::HasMount() const {
    return slot_ && slot_->GetObject();
}

void DlgFastRide::OnSlotClick(CHUDEventArgs*) {
    Ride();
}

void DlgFastRide::SetMountItem(std::int32_t templateId) {
    const ItemInstanceRecord* item =
        g_pItemDAO ? g_pItemDAO->FindItemByTemplate(ItemContainer::kBag, templateId, 0) : nullptr;
    // Leaves the slot as it was when nothing is found, so a caller that needs a stale mount
    // removed must clear the slot beforehand.
    if (!item || !slot_) return;
    slot_->SetObject(MakeItemSlotObject(item, 1));
    Show(1); // the sample layout keeps the slot hidden until it has a mount
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->templateId) : nullptr;
    if (t && g_pDlgAction) g_pDlgAction->SetRideActionIcon(t->iconStyle);
}

int DlgFastRide::Ride() {
    const auto* object = slot_ ? dynamic_cast<const ItemSlotObject*>(slot_->GetObject()) : nullptr;
    if (!object || !g_pItemDAO || !g_pDlgProperty) return 0;
    const std::int32_t templateId = object->GetTemplateId();
    // Looks the item up again by template instead of relying on the slot's object, since the bag
    // may have changed since that object was made.
    const ItemInstanceRecord* item = g_pItemDAO->FindItemByTemplate(ItemContainer::kBag, templateId, 0);
    if (!item || !UseItemRecord(item)) return 0;
    ++rides_;
    // Checked only after the use request succeeded, so a failed ride leaves auto-battle running.
    if (g_pDlgProperty->IsAutoBattleOn() && g_pDlgProperty->ItemUseStopsAutoBattle(templateId)) {
        g_pDlgProperty->SetAutoBattle(false);
        PromptService_Instance().ShowErrorMessage(kErrorRideStopsBattle);
    }
    return 1;
}

// Returns 1 for the ids it handles, even when the message is cut short or changes nothing, and 0
// for others.
int DlgFastRide::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgFastRide:
            if (reader) {
                const auto templateId = static_cast<std::int32_t>(reader->TakeBits(32));
                // Checked before mount_ is written, so a truncated message keeps the previous
                // mount.
                if (reader->Overrun()) return 1;
                mount_ = templateId;
                SetMountItem(mount_);
            }
            return 1;
        case kMsgPlayerLogout:
            if (slot_) slot_->SetObject(nullptr);
            mount_ = -1;
            Show(0);
            return 1;
        case kMsgItemUpdate: {
            if (!reader) return 1;
            const std::uint32_t container = reader->TakeBits(32);
            const auto slot = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun() || container != ItemContainer::kBag || !g_pItemDAO) return 1;
            const ItemInstanceRecord* item = g_pItemDAO->GetItem(ItemContainer::kBag, slot);
            // Only a bag slot that became empty matters here; it may have held the mount shown.
            if (item && !item->IsEmpty()) return 1;
            // Cleared first because SetMountItem keeps the old object when the bag has no match.
            // Another item of the same template takes its place; otherwise HasMount is false and
            // the dialog hides.
            if (slot_) slot_->SetObject(nullptr);
            SetMountItem(mount_);
            if (!HasMount()) Show(0);
            return 1;
        }
        case kMsgEquipSwap: {
            const auto* object = slot_ ? dynamic_cast<const ItemSlotObject*>(slot_->GetObject()) : nullptr;
            if (!object || !reader) return 1;
            // This field and the GUID are read only to advance the reader to the slot numbers, so
            // the order of reads must match the message.
            reader->TakeBits(32);
            ReadGuidField(*reader);
            const auto a = static_cast<std::int32_t>(reader->TakeBits(32));
            const std::uint32_t container = reader->TakeBits(32);
            const auto b = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun() || container != ItemContainer::kBag || mount_ == -1) return 1;
            const std::int32_t shown = object->GetSlot();
            // The slot object carries a bag position, so it is rebuilt when the swap touched that
            // position: shown 3 with a 3 and b 7 refreshes, shown 5 does not.
            if (shown == a || shown == b) SetMountItem(mount_);
            return 1;
        }
        default:
            return 0;
    }
}
