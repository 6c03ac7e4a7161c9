// What the refining furnace page does with a slot: the default action of a slot by its state and flags,
// the page's default action, the request a click sends under the current cursor, and a furnace's
// refining state for the friends list.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/FurnaceSlot.h"

class FurnaceActions {
public:
    // Operation modes and slot actions: 0 pick up, 1 clean up, 2..4 the three kinds of care, 5 none.
    enum Action { kPickUp = 0, kCleanUp = 1, kCare0 = 2, kCare1 = 3, kCare2 = 4, kNone = 5 };
    // The cursor of action a (0..4) is kFirstCursor + a; the default cursor is 1.
    static constexpr int kFirstCursor = 27;
    static constexpr int kDefaultCursor = 1;

    // Operations of the refining request (634).
    enum Operation {
        kOpOpenSlot = 0,
        kOpPutMaterial = 1,
        kOpCleanUp = 2,
        kOpPickUpOwn = 3,
        kOpCare = 4,
        kOpCatalyst = 5,
        kOpPickUpFriend = 6,
    };
    struct Request {
        int operation = -1; // -1: nothing to send
        int argument = 0;
    };

    static int SlotAction(const std::vector<FurnaceSlot>* record, int slot, int opened);
    // The smallest slot action over the open slots; 5 when none is open.
    static int DefaultAction(const std::vector<FurnaceSlot>* record, int opened);
    static int CursorOf(int action) { return action >= 0 && action <= 4 ? kFirstCursor + action : kDefaultCursor; }
    // The request a click on a furnace slot sends under that cursor.
    static Request RequestForCursor(int cursor, bool ownFurnace);
    // 0 without a record; 2 when a slot is finished and the furnace is the local player's or marked as
    // refining; else 1 when a slot in stages 1..3 has a bad condition; else 0.
    static int RefiningState(const std::vector<FurnaceSlot>* record, bool localOrMarked);
};
