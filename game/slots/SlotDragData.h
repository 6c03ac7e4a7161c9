// What a drag started by the shell carries (kinds 101 to 106). The objects live on the stack of the
// function that runs the drag; the drop targets read the kind and the source slot index.
#pragma once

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

// Drags that name the bag slot of the item used.
class IndexedSlotDragData : public CHUDDragData {
public:
    explicit IndexedSlotDragData(int sourceIndex, int kind = SlotDragKind::kAppraisal)
        : CHUDDragData(kind), sourceIndex(sourceIndex) {}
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

class MagicItemDragData : public CHUDDragData {
public:
    MagicItemDragData() : CHUDDragData(SlotDragKind::kMagicItem) {}
};

class RandomEquipDragData : public CHUDDragData {
public:
    RandomEquipDragData() : CHUDDragData(SlotDragKind::kRandomEquip) {}
};
