/*
 * Turns game values into display text, mostly by building or picking a string-table key and
 * looking it up. The formatters use the looked-up text as a format string, so the order and types
 * of the arguments passed here must match the placeholders stored in the table. Dates go through
 * one local-time conversion that reports failure, and the text formatters then leave their output
 * untouched. The Chinese numerals read two tables shared by all calls and filled on first use.
 * Link markup is assembled in wide characters, between a conversion from UTF-8 and one back.
 */
#include "game/common/utlFormat.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CSystemInfoSpec.h"
#include "hudlib/HUDResIDTable.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"

namespace {

CHUDString KeyText(const char* key) {
    return GetHUDString(key);
}

CHUDString NumberedKeyText(const char* format, int n) {
    // The longest format used here, the reputation level key, needs 34 characters plus at most 11
    // for the number, so 64 leaves room. A longer key would be cut by snprintf and miss its table
    // entry.
    char key[64];
    std::snprintf(key, sizeof(key), format, n);
    return GetHUDString(key);
}

std::int32_t NumberedResId(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof(name), format, n);
    return GetHUDResID(name);
}

bool LocalTime(std::int32_t time, std::tm& out) {
    const std::time_t t = static_cast<std::time_t>(time);
    return localtime_r(&t, &out) != nullptr;
}

// The key's text as format with the given fields, when the time converts.
template <typename... Args>
CHUDString& FormatDate(CHUDString& out, std::int32_t time, const char* key, Args (*... fields)(const std::tm&)) {
    // Each field function is called on the converted time, and their order in the caller's list is
    // the order of the format's arguments.
    std::tm tm{};
    if (!LocalTime(time, tm)) return out;
    return FormatTextW(out, GetHUDString(key), fields(tm)...);
}

int Year(const std::tm& t) {
    // tm_year counts from 1900, so 124 gives 2024.
    return t.tm_year + 1900;
}
int Month(const std::tm& t) {
    // tm_mon runs from 0 to 11, so January needs the 1 added.
    return t.tm_mon + 1;
}
int Day(const std::tm& t) {
    return t.tm_mday;
}
int Hour(const std::tm& t) {
    return t.tm_hour;
}
int Minute(const std::tm& t) {
    return t.tm_min;
}
int Second(const std::tm& t) {
    return t.tm_sec;
}

// g_digits is indexed by the digit itself and g_units by the power of ten. Once filled they are
// never reloaded, so the texts stay those of the first load.
std::vector<CHUDString> g_digits;
std::vector<CHUDString> g_units;

} // namespace

CHUDString GetProfessionName(int profession) {
    return NumberedKeyText("IDS_PROFESSION_NAME_%d", profession);
}

CHUDString GetSexName(int sex) {
    // Only 2 selects the female text; every other value, 0 included, gives the male one.
    return KeyText(sex == 2 ? "IDS_DLG_CHARCREATE_FEMALE" : "IDS_DLG_CHARCREATE_MALE");
}

CHUDString GetPvpPointStateName(int state) {
    return NumberedKeyText("IDS_PVP_POINT_STATE_%d", state);
}

CHUDString GetDamageTypeName(int damageType) {
    return NumberedKeyText("IDS_DAMAGETYPE_NAME_%d", damageType);
}

CHUDString GetItemQualityName(int quality) {
    if (quality >= 1 && quality <= 9) return NumberedKeyText("IDS_ITEM_QUALITY%d", quality);
    return KeyText("IDS_EMPTY");
}

CHUDString GetGangTitleName(int title) {
    if (title < 0 || title > 17) return CHUDString();
    return NumberedKeyText("IDS_GANG_TITLE_%d", title);
}

CHUDString GetWeekdayName(int weekday) {
    // The order follows tm_wday, which FormatGangBattleTime passes in directly.
    static const char* const kKeys[7] = {
        "IDS_DLG_GANGBATTLE_WEEK_SUNDAY",    "IDS_DLG_GANGBATTLE_WEEK_MONDAY",   "IDS_DLG_GANGBATTLE_WEEK_TUSDAY",
        "IDS_DLG_GANGBATTLE_WEEK_WEDNESDAY", "IDS_DLG_GANGBATTLE_WEEK_THURSDAY", "IDS_DLG_GANGBATTLE_WEEK_FRIDAY",
        "IDS_DLG_GANGBATTLE_WEEK_SATURDAY",
    };
    if (weekday < 0 || weekday > 6) return CHUDString();
    return KeyText(kKeys[weekday]);
}

CHUDString GetPkModeName(int mode) {
    switch (mode) {
        case 0:
            return KeyText("IDS_DLG_SHORTCUT_PKMODE_PEACE");
        case 1:
            return KeyText("IDS_DLG_SHORTCUT_PKMODE_CLAN");
        case 2:
            return KeyText("IDS_DLG_SHORTCUT_PKMODE_GUILD");
        case 3:
            return KeyText("IDS_DLG_SHORTCUT_PKMODE_ALL");
        default:
            return L"PKMODE UNKOWN";
    }
}

CHUDString GetItemKindNameW(std::int32_t kindId) {
    CHUDString out;
    const char* name = g_pDataTemplate ? g_pDataTemplate->GetItemKindName(kindId) : nullptr;
    if (name) MultiByteToWide(name, out, true);
    return out;
}

CHUDString GetReputationLevelName(const ReputationTemplate* reputation, std::int32_t points) {
    // Levels count from 0 but the keys from 1, so level 0 reads the key ending in 1. A null record
    // also ends up there.
    return NumberedKeyText("IDS_DLG_PROPERTY_REPUTATION_LEVEL_%d", GetReputationLevel(reputation, points) + 1);
}

std::int32_t GetProfessionPictureId(int profession) {
    return NumberedResId("ID_PROFESSION_PICTURE_ID_%d", profession);
}

std::int32_t GetProfessionPictureMiniId(int profession) {
    return NumberedResId("ID_PROFESSION_PICTUREMINI_ID_%d", profession);
}

std::int32_t GetDamageTypePictureMiniId(int damageType) {
    return NumberedResId("ID_DAMAGETYPE_PICTUREMINI_ID_%d", damageType);
}

CHUDString& FormatHUDStringArg(CHUDString& out, const char* key, const CHUDString& text) {
    return FormatTextW(out, GetHUDString(key), text);
}

CHUDString& FormatHUDStringInt(CHUDString& out, const char* key, std::int32_t value) {
    return FormatTextW(out, GetHUDString(key), value);
}

CHUDString& FormatHUDStringValue(CHUDString& out, const char* key, std::int32_t value) {
    return FormatTextW(out, GetHUDString(key), value);
}

CHUDString& FormatHUDStringInt2(CHUDString& out, const char* key, std::int32_t a, std::int32_t b) {
    return FormatTextW(out, GetHUDString(key), a, b);
}

CHUDString& FormatHUDStringFloat(CHUDString& out, const char* key, double value) {
    return FormatTextW(out, GetHUDString(key), value);
}

CHUDString& FormatDateYMDHMS(CHUDString& out, std::int32_t time) {
    return FormatDate(out, time, "IDS_DATE_YMDHMS_FMT", Year, Month, Day, Hour, Minute, Second);
}

CHUDString& FormatDateYMDHM(CHUDString& out, std::int32_t time) {
    return FormatDate(out, time, "IDS_DATE_YMDHM_FMT", Year, Month, Day, Hour, Minute);
}

CHUDString& FormatDateMDHM(CHUDString& out, std::int32_t time) {
    return FormatDate(out, time, "IDS_DATE_MDHM_FMT", Month, Day, Hour, Minute);
}

CHUDString& FormatDateHM(CHUDString& out, std::int32_t time) {
    return FormatDate(out, time, "IDS_DATE_HM_FMT", Hour, Minute);
}

CHUDString& FormatDateHMS(CHUDString& out, std::int32_t time) {
    return FormatDate(out, time, "IDS_DATE_HMS_FMT", Hour, Minute, Second);
}

CHUDString& FormatDateYMD(CHUDString& out, std::int32_t time) {
    return FormatDate(out, time, "IDS_DATE_YMD_FMT", Year, Month, Day);
}

CHUDString& FormatGangBattleTime(CHUDString& out, std::int32_t time) {
    std::tm tm{};
    if (!LocalTime(time, tm)) return out;
    // The format receives the weekday as text first, then hour and minute as integers.
    return FormatTextW(out, GetHUDString("IDS_DLG_GANGBATTLE_DISPLAY_BATTLETIME"), GetWeekdayName(tm.tm_wday),
                       tm.tm_hour, tm.tm_min);
}

std::string& FormatClockA(std::string& out, std::int32_t time) {
    std::tm tm{};
    if (!LocalTime(time, tm)) return out;
    return FormatTextA(out, "%d:%02d", tm.tm_hour, tm.tm_min);
}

std::int32_t GetWeekStartTime() {
    const std::int64_t ms = g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() : 0;
    // The server time is in milliseconds; the rest of the method works in whole seconds.
    const auto now = static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms) / 1000);
    std::tm tm{};
    if (!LocalTime(static_cast<std::int32_t>(now), tm)) return 0;
    // Seconds since Sunday 00:00 by the local clock. Tuesday 01:02:03 gives ((2 * 24 + 1) * 60 +
    // 2) * 60 + 3 = 176523, which is then subtracted from the current time.
    const std::uint32_t elapsed = ((tm.tm_wday * 24 + tm.tm_hour) * 60 + tm.tm_min) * 60 + tm.tm_sec;
    return static_cast<std::int32_t>(now - elapsed);
}

int GetReputationLevel(const ReputationTemplate* reputation, std::int32_t points) {
    if (!reputation) return 0;
    // The first match wins, so the thresholds have to rise with the index. A threshold still
    // belongs to its own level: with 100 and 200 as the first two, 100 points give level 0 and 101
    // give level 1.
    for (int i = 0; i < ReputationTemplate::kLevelCount; ++i)
        if (points <= reputation->Threshold(i)) return i;
    return 0;
}

void LoadChineseNumeralTables() {
    if (g_digits.empty())
        for (int i = 0; i < 10; ++i) g_digits.push_back(NumberedKeyText("IDS_NUM_%d", i));
    // The first unit is empty because the ones place has no unit word; it keeps the index equal to
    // the power of ten.
    if (g_units.empty())
        g_units = {CHUDString(), KeyText("IDS_NUM_TEN"), KeyText("IDS_NUM_HUNDRED"), KeyText("IDS_NUM_THOUSAND"),
                   KeyText("IDS_NUM_TENTHOUSAND")};
}

// Works from the highest digit down, writing each non-zero digit followed by its unit. For 10305
// the pieces are one, ten-thousand, zero, three, hundred, zero, five.
CHUDString& FormatChineseNumeral(CHUDString& out, int n) {
    LoadChineseNumeralTables();
    out.clear();
    if (n < 0 || n > 99999) return out;
    // The loop writes nothing for a zero digit until a non-zero one follows, so 0 would come out
    // empty without this case.
    if (n == 0) return out = g_digits[0];
    const std::string digits = std::to_string(n);
    const int len = static_cast<int>(digits.size());
    bool zeroPending = false;
    for (int i = 0; i < len; ++i) {
        const char d = digits[i];
        if (d == '0') {
            // Only remembered here and written before the next non-zero digit. A run of zeros
            // therefore gives a single zero word, as in 1005, and trailing zeros give none, as in
            // 100.
            zeroPending = true;
            continue;
        }
        if (zeroPending) out += g_digits[0];
        // A leading one in the tens place is dropped: 12 reads ten, two. In 110 the output already
        // holds the hundred, so the one before the ten stays.
        if (!(out.empty() && i == len - 2 && d == '1')) out += g_digits[d - '0'];
        out += g_units[len - 1 - i];
        zeroPending = false;
    }
    return out;
}

// Each mark closes the String element that is open, adds its own element and opens a new String
// with the caller's color and font style, so the caller's closing tag still fits. In "Go {Inn:12}
// now" the label is "Inn", the id is 12, and the plain text resumes at index 11, just after the
// brace.
std::string& BuildLinkMarkup(std::string& out, const std::string& text, std::uint32_t color, int fontStyle) {
    std::wstring w;
    MultiByteToWide(text.c_str(), w, true);
    std::wstring result;
    std::wstring piece;
    std::wstring::size_type copied = 0;
    std::wstring::size_type searchFrom = 0;
    bool marked = false;
    for (;;) {
        const auto firstOpen = w.find(L'{', searchFrom);
        if (firstOpen == std::wstring::npos) break;
        const auto close = w.find(L'}', firstOpen + 1);
        if (close == std::wstring::npos) break;
        searchFrom = close;
        // Takes the last opening brace before the closing one, so in "a{b{c}" the mark is "c" and
        // "a{b" stays plain text. It cannot lie before the text already copied, because firstOpen
        // was searched from the previous closing brace on.
        const auto open = w.rfind(L'{', close);
        const auto colon = w.rfind(L':', close);
        piece.assign(w, copied, open - copied);
        std::wstring part;
        // A colon left of the opening brace belongs to the plain text and does not make a link.
        // With several colons inside, the last one separates the id, so the label may contain
        // colons.
        if (colon != std::wstring::npos && colon > open) {
            std::string idText;
            WideToString(w.substr(colon + 1, close - colon - 1), idText, false);
            const auto id = static_cast<std::int32_t>(std::atoi(idText.c_str()));
            const LocationTemplate* location = g_pDataTemplate ? g_pDataTemplate->GetLocationTemplate(id) : nullptr;
            if (location) {
                std::wstring linkColor;
                MultiByteToWide(location->linkColor.c_str(), linkColor, true);
                FormatTextW(part, L"</String><Link id = \"%d\" color = \"%s\" fontstyle= \"%d\">", location->id,
                            linkColor, fontStyle);
            } else {
                // An id without a location still becomes a link, with id 0 and the caller's color
                // in place of the location's own.
                FormatTextW(part, L"</String><Link id = \"%d\" color = \"0x%08x\" fontstyle= \"%d\">", 0, color,
                            fontStyle);
            }
            piece += part;
            piece.append(w, open + 1, colon - open - 1);
            piece += L"</Link>";
        } else {
            FormatTextW(part, L"</String><String color = \"0x%08x\" fontstyle= \"%d\">", 0xFF00FF00u, fontStyle);
            piece += part;
            piece.append(w, open + 1, close - open - 1);
            piece += L"</String>";
        }
        FormatTextW(part, L"<String color = \"0x%08x\" fontstyle= \"%d\">", color, fontStyle);
        piece += part;
        result += piece;
        copied = close + 1;
        marked = true;
    }
    // The source is returned directly, which skips the conversion to wide text and back.
    if (!marked) return out = text;
    // Appends what follows the last mark, including an opening brace that never closes.
    if (copied < w.size()) result.append(w, copied, std::wstring::npos);
    WideToString(result, out, true);
    return out;
}
