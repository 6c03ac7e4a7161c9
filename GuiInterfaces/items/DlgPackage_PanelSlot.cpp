/*
 * Ties the item slots of one page to a consecutive run of bag indexes and sends their mouse events
 * to the owning dialog. The constructor only stores the numbers; loading the layout finds and
 * prepares the slots, and lookups by bag index work from that list afterwards.
 */
#include "GuiInterfaces/items/DlgPackage_PanelSlot.h"

#include "GuiInterfaces/items/DlgPackage.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObjectFactory.h"
#include "game/common/GuiSlotShiftClickEvent.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEventArgs.h"

DlgPackage_PanelSlot::DlgPackage_PanelSlot(DlgPackage* owner, int firstId, int lastId, int count, int firstIndex)
    : CHUDPanel(owner), owner_(owner), firstId_(firstId), lastId_(lastId), count_(count), firstIndex_(firstIndex) {}

bool DlgPackage_PanelSlot::OnLayoutLoaded() {
    slots_.clear();
    for (int i = 0; i < count_ && firstId_ + i <= lastId_; ++i) {
        auto* slot = dynamic_cast<HUDSlot*>(FindChildByID(firstId_ + i));
        if (!slot) return false;
        slot->slotTag = DlgPackage::kContainer;
        slot->slotIndex = firstIndex_ + i;
        slot->Enable(0);
        if (owner_) {
            slot->BindNativeEvent(owner_, HUDEvent::LeftPressed, &DlgPackage::OnSlotLeftClick);
            slot->BindNativeEvent(owner_, HUDSlot::kEventRightClick, &DlgPackage::OnSlotRightClick);
            slot->BindNativeEvent(owner_, HUDEvent::DragOver, &DlgPackage::OnSlotDragOver);
            slot->BindNativeEvent(owner_, HUDEvent::Drop, &DlgPackage::OnSlotDrop);
            slot->BindNativeEvent(owner_, HUDSlot::kEventShiftClick, &DlgPackage::OnSlotShiftClick);
        }
        slot->SetSprite(SlotSprites::kGainEquip);
        slot->ShowSprite(0);
        slots_.push_back(slot);
    }
    // Fails when the id range is shorter than the count: ids 100 to 119 with a count of 30 give 20
    // slots.
    return static_cast<int>(slots_.size()) == count_;
}

HUDSlot* DlgPackage_PanelSlot::FindSlot(int index) const {
    // With a first index of 30, bag index 35 gives position 5, while 29 gives -1 and so null.
    const int i = index - firstIndex_;
    return i >= 0 && i < static_cast<int>(slots_.size()) ? slots_[i] : nullptr;
}
