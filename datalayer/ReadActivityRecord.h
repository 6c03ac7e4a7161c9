// The wire form of one activity record, shared by the player's activity list and the gang's:
// {u32 id, u16 status, u32 enrolment open, u32 start time, i32 done, i32 allowed, u32 activity template id,
// u32 duration, u32 not listed, u32 transports used, u32 transports allowed}.
#pragma once

#include "datalayer/ActivityRecord.h"

namespace engine {
class MessageReader;
}

// False when the message ends early.
bool ReadActivityRecord(engine::MessageReader& r, ActivityRecord& record);
