// Where the day's clock stands for an activity: activities recur every day at the local time of day of
// their start record.
#pragma once

#include <cstdint>

struct ActivityRecord;

// hour x 3600 + minute x 60 + second of the local time of that moment; -1 when the time does not convert
// (a negative time or one past the 32-bit range, as the original's run time refused them).
int GetLocalSecondsOfDay(std::int64_t time);

// 2 later today, 1 running, 0 over for today, -1 when a time does not convert. The window of an activity
// that passes midnight runs until midnight and starts again later that day.
int GetActivityTimeState(std::int32_t start, std::int32_t duration);

// The state of a record's start time (byte 12) and duration (byte 32).
int GetRecordTimeState(const ActivityRecord* record);
