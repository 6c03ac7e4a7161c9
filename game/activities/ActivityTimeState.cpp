/*
 * Places the server clock in an activity's daily window by reducing both moments to local seconds
 * of the day, so the start's date plays no part.
 */
#include "game/activities/ActivityTimeState.h"

#include <ctime>

#include "datalayer/ActivityRecord.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"

int GetLocalSecondsOfDay(std::int64_t time) {
    if (time < 0 || time > 0x7FFFFFFF) return -1;
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return -1;
    return tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

int GetActivityTimeState(std::int32_t start, std::int32_t duration) {
    const std::int64_t d = duration > 0 ? duration : 0;
    const std::int64_t now = g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() / 1000 : 0;
    const int n = GetLocalSecondsOfDay(now);
    const int s = GetLocalSecondsOfDay(start);
    if (n == -1 || s == -1) return -1;
    // A start at 23:00 (82800) lasting 7200 seconds gives 1 at 23:30, as 84600 is below 90000, but
    // 2 at 00:30.
    if (s > n) return 2;
    if (n < s + d) return 1;
    return 0;
}

int GetRecordTimeState(const ActivityRecord* record) {
    return record ? GetActivityTimeState(record->startTime, record->duration) : -1;
}
