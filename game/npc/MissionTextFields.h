// The small pieces of every mission text: the player's fields put into a template text, the styled
// titles and headings, state suffixes, and the questions asked of a mission's data. All markup is UTF-8.
#pragma once

#include <cstdint>
#include <string>

struct MissionTemplate;
struct PlayerMissionRecord;

// The colour styles and font styles the mission texts are drawn in.
namespace MissionStyle {
constexpr int kName = 1100;
constexpr int kHeading = 1101;
constexpr int kAwardLabel = 1104;
constexpr int kCircleTitle = 1111;
constexpr int kMoney = 1242;
constexpr int kReputation = 1280;
constexpr int kStateComplete = 1110;
constexpr int kFontTitle = 1000;
constexpr int kFontHeading = 1001;
constexpr int kFontCondition = 1003;
constexpr int kFontColoured = 1004;
constexpr int kFontCircle = 1027;
constexpr int kFontQuitHeading = 1028;
constexpr int kFontPlain = 10000;
} // namespace MissionStyle

// The text of a string-table key as UTF-8 ("" for a missing key).
std::string MissionKeyText(const char* key);
// The first colour of a HUD colour style (white when the style is missing).
std::uint32_t MissionStyleColour(int styleId);
// One String element.
std::string MissionString(const std::string& text, std::uint32_t colour, int fontStyle);
// A formatted line cut to fit a buffer of `size` bytes (at a character boundary).
std::string CutToBuffer(std::string text, std::size_t size);

// "#name#" (the player's name with the XML specials escaped), "#level#", "#sex#" and "#race#" replaced;
// "" without a local player.
std::string ReplaceMissionFields(const std::string& text);
std::string MakeMissionTitleText(const std::string& text);
std::string MakeMissionNameText(const std::string& text);
std::string MakeMissionColouredText(const std::string& text, int styleId);
// " label:value" in the award label style.
std::string MakeLabelValueText(const std::string& label, const std::string& value);
// The circle title of a circle mission ("" for another mission or without a record).
std::string MakeCircleTitleText(const PlayerMissionRecord* record);
// "(...)" after a mission's name for states 1 to 3; "" for another state.
std::string MakeMissionStateSuffix(int state);
std::string GetMissionTypeName(int type);

bool HasOptionalAwards(std::int32_t missionId);
bool HasMissionConditions(const MissionTemplate* mission);
bool HasConditionTargets(const PlayerMissionRecord* record);
bool IsCountedConditionKind(int kind);
// Where a mission leads the player: the first open condition's target, else (or once complete) the
// hand-in target; 0 without a record or conditions.
std::int32_t GetMissionPathTarget(const PlayerMissionRecord* record);
// A value that may be a formula id: the formula's value truncated to an integer, else the value itself.
std::int32_t EvaluateAwardFormula(std::int32_t value, bool isFormula);
