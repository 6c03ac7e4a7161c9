#include "hudlib/HUDDurationText.h"

#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"

namespace {

struct Units {
    std::int64_t count[4];
};

Units Split(std::int64_t s) {
    Units u{};
    u.count[0] = s / 86400;
    std::int64_t r = s % 86400;
    u.count[1] = r / 3600;
    r %= 3600;
    u.count[2] = r / 60;
    u.count[3] = r % 60;
    return u;
}

// The pieces are appended to a growing string, so long unit texts are never cut.
void AppendUnit(std::wstring& out, std::int64_t count, const std::wstring& unit) {
    out += platform::FormatWide(L"%I64d%s", count, unit);
}

} // namespace

std::wstring FormatDuration(std::int64_t seconds, int finestUnit) {
    // Looked up at each call: the texts belong to the string table loaded now, which goes with the HUD.
    static const char* const kUnitKeys[4] = {"IDS_TIME_DAY", "IDS_TIME_HOUR", "IDS_TIME_MINUTE", "IDS_TIME_SECOND"};
    const Units u = Split(seconds);
    std::wstring out;
    for (int unit = 0; unit < 4; ++unit) {
        if (finestUnit >= unit && u.count[unit] > 0) AppendUnit(out, u.count[unit], GetHUDString(kUnitKeys[unit]));
    }
    return out;
}

std::wstring FormatDurationUnits(std::int64_t seconds, int mostUnits, const char* dayKey, const char* hourKey,
                                 const char* minuteKey, const char* secondKey) {
    const char* keys[4] = {dayKey, hourKey, minuteKey, secondKey};
    const int limit = mostUnits < 1 ? 1 : mostUnits;
    const Units u = Split(seconds);
    std::wstring out;
    int appended = 0;
    for (int unit = 0; unit < 4; ++unit) {
        if (u.count[unit] <= 0) continue;
        AppendUnit(out, u.count[unit], GetHUDString(keys[unit]));
        if (++appended >= limit) break;
    }
    return out;
}

std::wstring FormatDurationLargest(std::int64_t seconds, int mostUnits) {
    return FormatDurationUnits(seconds, mostUnits, "IDS_TIME_DAY", "IDS_TIME_HOUR", "IDS_TIME_MINUTE",
                               "IDS_TIME_SECOND");
}
