// What a question keeps of an item while it is open. A modal question runs whole frames, and the server's
// item messages handled meanwhile refill or resize the containers: a record pointer taken before the
// question may point at another item or at freed memory after it, and the slot may hold another item.
// So the item's container, slot, key, template and count are copied before asking, and the item is
// found again after the answer: by its key in the same container, or, for a record without a key, in
// the same slot with the same template. Null when it is gone. A stack that grew or shrank meanwhile is
// still the same item; whoever needs the count it had asks for it (FindWhole, FindInPlace).
//
// A form that takes an item from the bag and sends it later (a sale, an alteration page, the furnace) holds
// it the same way: it shows the record copied when the item was put in, never the slot's record of the
// moment, and before it sends it finds the item again with FindInPlace: the same item, whole, in the slot it
// was put in from. Anything else is refused with a line in the log, and the form lets the item go.
#pragma once

#include <cstdint>
#include <string>

#include "datalayer/ItemInstanceRecord.h"

class HeldItem {
public:
    HeldItem() = default;
    explicit HeldItem(const ItemInstanceRecord* item);

    // The record that is the same item now, or null.
    const ItemInstanceRecord* Find() const;
    // As Find, and only while the stack still holds the count it held when asked.
    const ItemInstanceRecord* FindWhole() const;
    // As FindWhole, and only while the item still lies in the container and slot it was held from. Null
    // otherwise, and then, when `where` names the asker and an item was held, a line in the log.
    const ItemInstanceRecord* FindInPlace(const char* where) const;
    // As Find, and only while the item still lies in the container and slot it was held from, whatever its
    // count now: for a form whose item is a supply it counts when it sends. Null otherwise, with the line
    // in the log as FindInPlace.
    const ItemInstanceRecord* FindInSlot(const char* where) const;
    // The record as it was when held (empty when nothing is): what a form shows of the item it holds. It
    // stays at the same address while this object lives, so a slot object may point at it.
    const ItemInstanceRecord& Record() const { return record_; }

    bool IsHeld() const { return templateId_ != 0; }
    // Both hold the same item as it was then (or both nothing).
    bool IsSameHold(const HeldItem& other) const {
        return container_ == other.container_ && slot_ == other.slot_ && templateId_ == other.templateId_ &&
               count_ == other.count_ && guid_ == other.guid_;
    }
    int Container() const { return container_; }
    int Slot() const { return slot_; }
    std::int32_t Count() const { return count_; }
    const std::string& Guid() const { return guid_; }

private:
    int container_ = 0;
    int slot_ = -1;
    std::int32_t templateId_ = 0;
    std::int32_t count_ = 0;
    std::string guid_;
    ItemInstanceRecord record_;
};
