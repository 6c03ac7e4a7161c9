// Display texts of game values: names looked up in the UI string table, dates and times, picture ids
// named after a value, Chinese numerals, reputation levels and the link markup of brace-marked texts.
// A missing string-table key gives the empty text.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDString.h"

struct ReputationTemplate;

CHUDString GetProfessionName(int profession);
CHUDString GetSexName(int sex);
CHUDString GetPvpPointStateName(int state);
CHUDString GetDamageTypeName(int damageType);
// 1..9; any other quality gives the text of "IDS_EMPTY".
CHUDString GetItemQualityName(int quality);
// 0..17; the empty text above.
CHUDString GetGangTitleName(int title);
// 0 (Sunday) .. 6; the empty text outside.
CHUDString GetWeekdayName(int weekday);
// 0..3; any other mode gives "PKMODE UNKOWN".
CHUDString GetPkModeName(int mode);
CHUDString GetItemKindNameW(std::int32_t kindId);
CHUDString GetReputationLevelName(const ReputationTemplate* reputation, std::int32_t points);

// The id registered under the name in the HUD resource-id table, or -1.
std::int32_t GetProfessionPictureId(int profession);
std::int32_t GetProfessionPictureMiniId(int profession);
std::int32_t GetDamageTypePictureMiniId(int damageType);

// The key's text used as a format with the one text argument.
CHUDString& FormatHUDStringArg(CHUDString& out, const char* key, const CHUDString& text);
// The key's text used as a format with one 32-bit value (Int and Value are the same), two 32-bit values,
// or one floating value passed as a double.
CHUDString& FormatHUDStringInt(CHUDString& out, const char* key, std::int32_t value);
CHUDString& FormatHUDStringValue(CHUDString& out, const char* key, std::int32_t value);
CHUDString& FormatHUDStringInt2(CHUDString& out, const char* key, std::int32_t a, std::int32_t b);
CHUDString& FormatHUDStringFloat(CHUDString& out, const char* key, double value);

// Local calendar texts of a 32-bit count of seconds since 1970; out stays as it was when the time
// cannot be converted.
CHUDString& FormatDateYMDHMS(CHUDString& out, std::int32_t time);
CHUDString& FormatDateYMDHM(CHUDString& out, std::int32_t time);
CHUDString& FormatDateMDHM(CHUDString& out, std::int32_t time);
CHUDString& FormatDateHM(CHUDString& out, std::int32_t time);
CHUDString& FormatDateHMS(CHUDString& out, std::int32_t time);
CHUDString& FormatDateYMD(CHUDString& out, std::int32_t time);
CHUDString& FormatGangBattleTime(CHUDString& out, std::int32_t time);
std::string& FormatClockA(std::string& out, std::int32_t time);

// The server time (seconds) of the start of the current local week (Sunday 00:00); 0 when the local
// time cannot be converted.
std::int32_t GetWeekStartTime();

// 0..7: the index of the first threshold the points do not exceed; 0 above the last one and without
// a record.
int GetReputationLevel(const ReputationTemplate* reputation, std::int32_t points);

// Fills the digit and unit tables from the string table (each only while it is empty).
void LoadChineseNumeralTables();
// 0..99999 in Chinese numerals; the empty text outside.
CHUDString& FormatChineseNumeral(CHUDString& out, int n);

// Turns "{label:locationId}" marks into location links and "{text}" marks into green highlights, for
// a text that sits inside a String element the caller opens and closes. UTF-8 in and out; a text
// without marks comes back unchanged.
std::string& BuildLinkMarkup(std::string& out, const std::string& text, std::uint32_t color, int fontStyle);
