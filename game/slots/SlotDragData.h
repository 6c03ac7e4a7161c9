// What a drag started by the shell carries (kinds 101 to 106). The objects live on the stack of the
// function that runs the drag; the drop targets read the kind and the source slot index.
#pragma once

#include <string>

#include "hudlib/HUDDragData.h"

namespace SlotDragKind {
constexpr int kSlot = 101;       // an item or slot object being moved (the source slot is the drag's source)
constexpr int kAppraisal = 102;  // appraise the item dropped on
constexpr int kTrumpExp = 103;   // give experience to the trump dropped on
constexpr int kTrumpMix = 104;   // mix into the trump dropped on
constexpr int kMagicItem = 105;  // apply to the item dropped on
constexpr int kRandomEquip = 106; // re-roll the equipment dropped on
} // namespace SlotDragKind

class SlotDragData : public CHUDDragData {
public:
    SlotDragData() : CHUDDragData(SlotDragKind::kSlot) {}
};

// The drags of the cursor modes (kinds 102 to 106). The mode runs frames until the next click, in which
// the bag may be sent again: the key of the item used, when it has one, lets the drop check that the slot
// still holds it.
class CursorModeDragData : public CHUDDragData {
public:
    explicit CursorModeDragData(int kind) : CHUDDragData(kind) {}
    std::string usedKey;
};

// Drags that name the bag slot of the item used.
class IndexedSlotDragData : public CursorModeDragData {
public:
    explicit IndexedSlotDragData(int sourceIndex, int kind = SlotDragKind::kAppraisal)
        : CursorModeDragData(kind), sourceIndex(sourceIndex) {}
    int sourceIndex;
};

class TrumpExpDragData : public IndexedSlotDragData {
public:
    explicit TrumpExpDragData(int sourceIndex) : IndexedSlotDragData(sourceIndex, SlotDragKind::kTrumpExp) {}
};

class TrumpMixDragData : public IndexedSlotDragData {
public:
    explicit TrumpMixDragData(int sourceIndex) : IndexedSlotDragData(sourceIndex, SlotDragKind::kTrumpMix) {}
};

class MagicItemDragData : public CursorModeDragData {
public:
    MagicItemDragData() : CursorModeDragData(SlotDragKind::kMagicItem) {}
};

class RandomEquipDragData : public CursorModeDragData {
public:
    RandomEquipDragData() : CursorModeDragData(SlotDragKind::kRandomEquip) {}
};
