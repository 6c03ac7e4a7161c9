/*
 * Maps an equipment kind to the slots it can fill and reads the item worn there. Kinds of one
 * group share a run of slots, so a place is the group's start plus an index.
 */
#include "game/items/ItemLocations.h"

#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"

int GetEquipSlotCount(int kind) {
    switch (kind) {
        case 9:
        case 10:
        case 16:
        case 17:
            return 2;
        case 11:
        case 12:
        case 13:
            return 3;
        default:
            return 1;
    }
}

int GetEquipGroupSize(int kind) {
    switch (kind) {
        case 9:
        case 16:
            return 2;
        case 11:
            return 3;
        case 10:
        case 12:
        case 13:
        case 17:
            return 0;
        default:
            return 1;
    }
}

int GetEquipGroupStart(int kind) {
    switch (kind) {
        case 9:
        case 10:
            return 9;
        case 11:
        case 12:
        case 13:
            return 11;
        case 16:
        case 17:
            return 16;
        default:
            return kind;
    }
}

// Kind 12 with i = 2 gives 11 + 2 = 13; kind 5 has one place, so i is ignored and 5 returned. The
// index is not range-checked.
int GetEquipPlace(int kind, int i) {
    const int start = GetEquipGroupStart(kind);
    return start == kind && GetEquipSlotCount(kind) == 1 ? kind : start + i;
}

const ItemInstanceRecord* GetEquippedItem(int kind, int i) {
    if (!g_pItemDAO) return nullptr;
    return g_pItemDAO->GetItem(ItemContainer::kEquipment, GetEquipPlace(kind, i));
}
