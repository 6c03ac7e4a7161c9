/*
 * Maps furnace slot records to actions, and cursors to requests. The action numbers serve twice:
 * the smaller number has priority in DefaultAction, and added to kFirstCursor they give the cursor
 * that RequestForCursor turns back into an operation. Renumbering the actions therefore changes
 * both.
 */
#include "game/partner/FurnaceActions.h"

#include <algorithm>

int FurnaceActions::SlotAction(const std::vector<FurnaceSlot>* record, int slot, int opened) {
    if (slot >= opened || !record) return kNone;
    for (const FurnaceSlot& s : *record) {
        if (s.slot != slot) continue;
        switch (s.state) {
        case 4:
            return kPickUp;
        case 5:
            return kCleanUp;
        case 1:
        case 2:
        case 3:
            // The lowest set bit wins, so flags 6 gives kCare1.
            if (s.flags & 1) return kCare0;
            if (s.flags & 2) return kCare1;
            if (s.flags & 4) return kCare2;
            return kNone;
        default:
            return kNone;
        }
    }
    return kNone;
}

int FurnaceActions::DefaultAction(const std::vector<FurnaceSlot>* record, int opened) {
    int best = kNone;
    // At most 15 slots are looked at. One slot to pick up (0) outranks any number to clean (1) or
    // care for (2 to 4).
    for (int i = 0; i < opened && i < 15; ++i) best = std::min(best, SlotAction(record, i, opened));
    return best;
}

FurnaceActions::Request FurnaceActions::RequestForCursor(int cursor, bool ownFurnace) {
    switch (cursor) {
    case kFirstCursor + kPickUp:
        return {ownFurnace ? kOpPickUpOwn : kOpPickUpFriend, 0};
    case kFirstCursor + kCleanUp:
        return {kOpCleanUp, 0};
    case kFirstCursor + kCare0:
        return {kOpCare, 0};
    case kFirstCursor + kCare1:
        // For example cursor 30 is 27 + 3, the second kind of care, sent as argument 1.
        return {kOpCare, 1};
    case kFirstCursor + kCare2:
        return {kOpCare, 2};
    default:
        return {};
    }
}

int FurnaceActions::RefiningState(const std::vector<FurnaceSlot>* record, bool localOrMarked) {
    if (!record) return 0;
    bool finished = false, care = false;
    for (const FurnaceSlot& s : *record) {
        finished = finished || s.state == 4;
        // Any set flag counts here, not just the three bits SlotAction tests.
        care = care || (s.state >= 1 && s.state <= 3 && s.flags != 0);
    }
    // A finished furnace that is neither local nor marked still goes on to the care test.
    if (finished && localOrMarked) return 2;
    return care ? 1 : 0;
}
