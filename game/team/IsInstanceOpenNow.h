// Whether an instance's schedule lets it be queued for now. Schedules are texts of the instance template:
// "0" always open, "day,HH:MM" every day, "week,D,HH:MM" on weekday D (Monday 1 .. Sunday 7), each open
// from that minute for the template's open duration; the clock is the server time read as local time,
// to the minute.
#pragma once

#include <cstdint>
#include <string>

struct InstanceTemplate;

// "HH:MM" -> HH x 3600 + MM x 60; 0 for a text without ':'.
int ParseHourMinute(const std::string& text);

// The schedule at a moment of server time (seconds).
bool IsInstanceOpenAt(const InstanceTemplate& instance, std::int64_t serverSeconds);
// The same at the server's current time; false without a template.
bool IsInstanceOpenNow(const InstanceTemplate* instance);
