// What a drag started by the shell carries (kinds 101 to 106). The objects live on the stack of the
// function that runs the drag; the drop targets read the kind and the item carried.
#pragma once

#include "game/items/HeldItem.h"
#include "hudlib/HUDDragData.h"

struct ItemInstanceRecord;

namespace SlotDragKind {
constexpr int kSlot = 101;       // an item or slot object being moved (the source slot is the drag's source)
constexpr int kAppraisal = 102;  // appraise the item dropped on
constexpr int kTrumpExp = 103;   // give experience to the trump dropped on
constexpr int kTrumpMix = 104;   // mix into the trump dropped on
constexpr int kMagicItem = 105;  // apply to the item dropped on
constexpr int kRandomEquip = 106; // re-roll the equipment dropped on
} // namespace SlotDragKind

// A drag that carries an item. The drag runs frames until the click that drops it, in which the server
// may send the container again: the item picked up is kept (its container, slot, key, template and
// count), never the slot's record, and the drop finds it again with FindCarriedItem.
class ItemDragData : public CHUDDragData {
public:
    explicit ItemDragData(int kind, const ItemInstanceRecord* carried = nullptr) : CHUDDragData(kind), held(carried) {}
    HeldItem held;
};

class SlotDragData : public ItemDragData {
public:
    // A drag of a slot whose object is no item record (a spell, an action, a template) carries nothing.
    explicit SlotDragData(const ItemInstanceRecord* carried = nullptr) : ItemDragData(SlotDragKind::kSlot, carried) {}
};

// The drags of the cursor modes (kinds 102 to 106): the item used, carried until the next click.
class CursorModeDragData : public ItemDragData {
public:
    CursorModeDragData(int kind, const ItemInstanceRecord* used) : ItemDragData(kind, used) {}
};

// Drags that name the bag slot of the item used.
class IndexedSlotDragData : public CursorModeDragData {
public:
    explicit IndexedSlotDragData(int sourceIndex, int kind = SlotDragKind::kAppraisal,
                                 const ItemInstanceRecord* used = nullptr)
        : CursorModeDragData(kind, used), sourceIndex(sourceIndex) {}
    int sourceIndex;
};

class TrumpExpDragData : public IndexedSlotDragData {
public:
    TrumpExpDragData(int sourceIndex, const ItemInstanceRecord* used)
        : IndexedSlotDragData(sourceIndex, SlotDragKind::kTrumpExp, used) {}
};

class TrumpMixDragData : public IndexedSlotDragData {
public:
    TrumpMixDragData(int sourceIndex, const ItemInstanceRecord* used)
        : IndexedSlotDragData(sourceIndex, SlotDragKind::kTrumpMix, used) {}
};

class MagicItemDragData : public CursorModeDragData {
public:
    explicit MagicItemDragData(const ItemInstanceRecord* used) : CursorModeDragData(SlotDragKind::kMagicItem, used) {}
};

class RandomEquipDragData : public CursorModeDragData {
public:
    explicit RandomEquipDragData(const ItemInstanceRecord* used)
        : CursorModeDragData(SlotDragKind::kRandomEquip, used) {}
};

// The item a drag carries, found again at its drop: the same item (by its key, or for a record without
// one by template), still in the container and slot it was picked up from and with the count it had
// then. Null when the drag carries no item or the item is gone, moved or changed meanwhile: the drop is
// refused, the refusal logged (naming `where`) and the drag ended.
const ItemInstanceRecord* FindCarriedItem(const CHUDDragData* data, const char* where);
