// The line writers of mission awards and requirements, and the award sections of a mission and of a
// circle-mission kind. Each appends markup to the caller's text and writes nothing for a zero value
// unless said.
#pragma once

#include <cstdint>
#include <string>

struct MissionKindTemplate;
struct MissionTemplate;

// Icon elements: fixed awards (type 0, id = slot), optional awards (type 1, id = index + 11), plain (type 2).
void AppendAwardIcon(std::int32_t item, std::int32_t count, int slot, std::string& out);
void AppendOptionalAwardIcon(std::int32_t item, std::int32_t count, int index, std::string& out);
void AppendPlainIcon(std::int32_t item, std::int32_t count, int id, std::string& out);
void AppendImage(std::int32_t imageId, std::string& out);
void AppendBlanks(int n, std::string& out);
// The name of the item an award gives, in white; nothing without the award or its item.
void AppendAwardItemName(std::int32_t awardId, std::string& out);
// "[complete]" for state 1, "[failed]" for 2, as bare text (for plain messages).
void AppendConditionStateTag(int state, std::string& out);
// The same tag as a String element of its own, for documents: the rich text drops bare text.
void AppendConditionStateString(int state, std::uint32_t colour, int fontStyle, std::string& out);
void AppendAwardCountText(std::int32_t value, const std::string& label, std::string& out);
void AppendAwardCountLine(std::int32_t value, const std::string& label, std::string& out);
void AppendFormulaCountLine(std::string& out, const char* labelKey, std::int32_t value, bool formula);
// Always written (callers skip zero).
void AppendFundsAwardLine(std::string& out, const char* labelKey, std::int32_t value, bool formula);
void AppendClanBoomLine(std::int32_t value, std::string& out);
void AppendGuildBoomLine(std::int32_t value, std::string& out);
void AppendTitleAwardText(std::int32_t titleId, std::string& out);
void AppendTitleAwardLine(std::int32_t titleId, std::string& out);
void AppendReputationAwardText(std::int32_t reputationId, std::int32_t amount, std::string& out);
void AppendReputationAwardLine(std::int32_t reputationId, std::int32_t amount, std::string& out);
void AppendReputationIconLine(std::string& out, std::int32_t reputationId, std::int32_t amount);
void AppendImageValueLine(std::string& out, std::int32_t value, std::int32_t imageId, int colourStyle, bool formula);
// A money award: its image and the amount in the money style.
void AppendMoneyAwardLine(std::string& out, std::int32_t value, std::int32_t imageId, bool formula);
// " label:money" for currency amounts (the quit awards).
std::string MakeCurrencyText(const char* labelKey, std::int64_t amount);

// The award section of a mission (heading, items, optional items, money, values, contributions ...).
void AppendMissionAwards(const MissionTemplate* mission, std::string& out);
// The award section of a circle-mission kind.
void AppendKindAwards(const MissionKindTemplate* kind, std::string& out);
