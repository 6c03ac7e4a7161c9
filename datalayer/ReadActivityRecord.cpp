/*
 * Takes the fields off the message in wire order and tests for overrun once at the end, so after a
 * false return the caller's record is already reset and partly overwritten.
 */
#include "datalayer/ReadActivityRecord.h"

#include <cstring>

#include "engine/LTMessage.h"

bool ReadActivityRecord(engine::MessageReader& r, ActivityRecord& record) {
    record = ActivityRecord{};
    auto i32 = [&r] { return static_cast<std::int32_t>(r.TakeBits(32)); };
    record.id = i32();
    record.status = static_cast<std::uint16_t>(r.TakeBits(16));
    record.enrolOpen = i32();
    record.startTime = i32();
    record.doneCount = i32();
    record.totalCount = i32();
    record.activityId = i32();
    record.duration = i32();
    record.notListed = i32();
    record.transportsUsed = i32();
    record.transportsAllowed = i32();
    // Zeroed and as large as the field, so the copy replaces every byte of it.
    char remark[sizeof record.rest] = {};
    r.TakeText(remark, sizeof remark);
    std::memcpy(record.rest, remark, sizeof remark);
    return !r.Overrun();
}
