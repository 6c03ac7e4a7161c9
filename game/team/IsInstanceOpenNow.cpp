/*
 * Decides whether an instance is open by splitting its schedule at the commas and comparing
 * seconds since local midnight with the opening window. IsInstanceOpenNow supplies the server
 * clock, IsInstanceOpenAt applies the rule and ParseHourMinute converts the times. An unknown kind
 * of schedule, too few fields or a moment that cannot be converted counts as closed.
 */
#include "game/team/IsInstanceOpenNow.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/InstanceTemplate.h"

namespace {

// Keeps empty fields and returns at least one, so fields[0] can be read without a check:
// "week,3,20:00" gives three.
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

} // namespace

int ParseHourMinute(const std::string& text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return 0;
    // A schedule is data: a wild number is held within a range that cannot overflow.
    const long long hours = std::clamp(std::strtoll(text.substr(0, colon).c_str(), nullptr, 10), -100000LL, 100000LL);
    const long long minutes = std::clamp(std::strtoll(text.c_str() + colon + 1, nullptr, 10), -100000LL, 100000LL);
    // "20:30" gives 72000 + 1800 = 73800. With both parts clamped the result stays within
    // ±366000000, which fits an int.
    return static_cast<int>(hours * 3600 + minutes * 60);
}

bool IsInstanceOpenAt(const InstanceTemplate& instance, std::int64_t serverSeconds) {
    const std::string& schedule = instance.schedule;
    // Tested before the clock, so an always-open instance stays open even when the time is
    // unusable.
    if (schedule.empty() || schedule == "0") return true;
    const std::vector<std::string> fields = SplitFields(schedule);
    if (serverSeconds < 0) return false;
    const std::time_t t = static_cast<std::time_t>(serverSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return false;
    const std::int64_t now = local.tm_hour * 3600 + local.tm_min * 60;
    std::int64_t start = 0;
    if (fields[0] == "day" && fields.size() >= 2) {
        start = ParseHourMinute(fields[1]);
    } else if (fields[0] == "week" && fields.size() >= 3) {
        // tm_wday counts Sunday as 0 where the schedule writes 7; the other days agree.
        const int weekday = local.tm_wday == 0 ? 7 : local.tm_wday;
        if (std::atoi(fields[1].c_str()) != weekday) return false;
        start = ParseHourMinute(fields[2]);
    } else {
        return false;
    }
    const std::int64_t duration = instance.openSeconds;
    // Both ends count: a start of 20:00 (72000) with 3600 open seconds lasts to 75600, and as the
    // clock drops its seconds, the whole minute of 21:00 is included.
    return start <= now && now <= start + duration;
}

bool IsInstanceOpenNow(const InstanceTemplate* instance) {
    if (!instance) return false;
    // The server time is in milliseconds. Without the system info the moment is 0, the epoch.
    const std::int64_t now = g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() / 1000 : 0;
    return IsInstanceOpenAt(*instance, now);
}
