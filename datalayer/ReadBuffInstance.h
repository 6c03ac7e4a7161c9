// The wire form of one live buff, shared by the buff lists of objects and of team members:
// {u32 buff id, u32 remaining s, u8 time-limited, u32 stack count, 5 x f32 values}.
#pragma once

#include "datalayer/BuffInstance.h"

namespace engine {
class MessageReader;
}

// Reads the buff and looks its spell effect template up; false when the message ends early.
bool ReadBuffInstance(engine::MessageReader& r, BuffInstance& b);
