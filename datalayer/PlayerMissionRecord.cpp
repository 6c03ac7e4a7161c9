/*
 * Converts a mission record to and from its fixed 128-byte image; the two functions list the same
 * offsets and must stay in step.
 */
#include "datalayer/PlayerMissionRecord.h"

#include "datalayer/ByteReader.h"
#include "datalayer/ByteWriter.h"


PlayerMissionRecord::Image PlayerMissionRecord::ToImage() const {
    Image b;
    datalayer::ByteWriter w(b.data(), b.size());
    w.I32(0, reserved0);
    w.I32(4, missionId);
    w.U32(8, startTime);
    w.I32(12, state);
    w.I32(16, reserved16);
    w.I32(20, circleIndex);
    w.I32(24, kindId);
    for (int i = 0; i < kConditionCount; ++i) {
        // Each condition takes 16 bytes from 28 on: i = 5 covers 108 to 123, which puts
        // reserved124 right behind the last one.
        const std::size_t at = 28 + 16 * i;
        w.I32(at, conditions[i].firstValue);
        w.I32(at + 4, conditions[i].reserved);
        w.I32(at + 8, conditions[i].count);
        w.I32(at + 12, conditions[i].state);
    }
    w.I32(124, reserved124);
    return b;
}

// The missionTemplate pointer is not looked up again, so after an image with a different missionId
// it keeps its earlier value until the caller sets it.
void PlayerMissionRecord::ApplyImage(const std::uint8_t* data, std::size_t size) {
    datalayer::ByteReader r(data, size);
    reserved0 = r.I32(0);
    missionId = r.I32(4);
    startTime = r.U32(8);
    state = r.I32(12);
    reserved16 = r.I32(16);
    circleIndex = r.I32(20);
    kindId = r.I32(24);
    for (int i = 0; i < kConditionCount; ++i) {
        const std::size_t at = 28 + 16 * i;
        conditions[i].firstValue = r.I32(at);
        conditions[i].reserved = r.I32(at + 4);
        conditions[i].count = r.I32(at + 8);
        conditions[i].state = r.I32(at + 12);
    }
    reserved124 = r.I32(124);
}
