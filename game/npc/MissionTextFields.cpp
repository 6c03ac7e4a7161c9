/*
 * Makes the small styled pieces that larger mission texts are put together from, and answers
 * questions about a mission's conditions, awards and targets. The title, heading and coloured-text
 * makers wrap their text in one element and then run ReplaceMissionFields over it. That step needs
 * the local player's record, so without one those pieces come out empty, markup included. Nothing
 * is kept between calls.
 */
#include "game/npc/MissionTextFields.h"

#include <cmath>

#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/MissionTemplate.h"
#include "datalayer/PlayerMissionRecord.h"
#include "datalayer/PlayerRecord.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDStringTable.h"
#include "services/formula/Formula.h"
#include "services/formula/FormulaCache.h"
#include "services/system/StringHelpers.h"
#include "services/text/FormatText.h"

namespace {

constexpr std::size_t kNameBuffer = 128;
constexpr int kSexFemale = 2;

using hints::Utf8;

} // namespace

std::string MissionKeyText(const char* key) {
    return hints::KeyTextA(key);
}

std::uint32_t MissionStyleColour(int styleId) {
    const CHUDColorStyle* style = CHUDRes_Instance().GetColorStyle(styleId);
    return style ? style->colors[0][0] : 0xFFFFFFFFu;
}

std::string MissionString(const std::string& text, std::uint32_t colour, int fontStyle) {
    std::string out;
    RichMarkup_String(out, 0, text, colour, fontStyle);
    return out;
}

std::string CutToBuffer(std::string text, std::size_t size) {
    if (size == 0) return {};
    if (text.size() < size) return text;
    // One byte of the size is left for a terminator, and stepping back over continuation bytes
    // keeps UTF-8 characters whole. For the four bytes of "abé" and size 4, end starts at 3, on
    // the second byte of the accented letter, moves to 2 and leaves "ab".
    std::size_t end = size - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

std::string ReplaceMissionFields(const std::string& text) {
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (!player) return {};
    // The player's name goes into markup: its XML specials become entities so the markup stays whole.
    std::wstring name = hints::Wide(CutToBuffer(player->name, kNameBuffer));
    XmlEscape(name);
    std::string out = text;
    ReplaceAll(out, "#name#", Utf8(name));
    ReplaceAll(out, "#level#", std::to_string(player->Level()));
    // An attribute value other than 2 takes the male string.
    ReplaceAll(out, "#sex#",
               MissionKeyText(player->Attr(PlayerRecord::kSex) == kSexFemale ? "IDS_DLG_MISSION_FEMALE"
                                                                              : "IDS_DLG_MISSION_MALE"));
    ReplaceAll(out, "#race#", Utf8(GetProfessionName(player->Attr(PlayerRecord::kProfession))));
    return out;
}

std::string MakeMissionTitleText(const std::string& text) {
    return ReplaceMissionFields(
        MissionString(text, MissionStyleColour(MissionStyle::kName), MissionStyle::kFontTitle));
}

std::string MakeMissionNameText(const std::string& text) {
    return ReplaceMissionFields(
        MissionString(text, MissionStyleColour(MissionStyle::kHeading), MissionStyle::kFontHeading));
}

std::string MakeMissionColouredText(const std::string& text, int styleId) {
    return ReplaceMissionFields(MissionString(text, MissionStyleColour(styleId), MissionStyle::kFontColoured));
}

std::string MakeLabelValueText(const std::string& label, const std::string& value) {
    std::string line;
    FormatTextA(line, " %s:%s", label.c_str(), value.c_str());
    // The cut comes before the wrapping, so the limit of 511 bytes covers the plain line alone and
    // cannot split an element.
    return MakeMissionColouredText(CutToBuffer(line, 512), MissionStyle::kAwardLabel);
}

std::string MakeCircleTitleText(const PlayerMissionRecord* record) {
    if (!record || record->kindId == 0) return {};
    std::string title;
    FormatTextA(title, MissionKeyText("IDS_DLG_CIRCLE_MISSION_TITLE"), record->circleIndex);
    return MissionString(CutToBuffer(title, 256), MissionStyleColour(MissionStyle::kCircleTitle),
                         MissionStyle::kFontCircle);
}

// The keys do not follow the state names: kComplete takes the UNVALID string, and the COMPLETE
// string belongs to kDone.
std::string MakeMissionStateSuffix(int state) {
    const char* key = nullptr;
    switch (state) {
    case PlayerMissionRecord::kComplete:
        key = "IDS_DLG_MISSION_UNVALID";
        break;
    case PlayerMissionRecord::kDone:
        key = "IDS_DLG_MISSION_COMPLETE";
        break;
    case PlayerMissionRecord::kFailed:
        key = "IDS_DLG_MISSION_FAILED";
        break;
    default:
        return {};
    }
    return "(" + MissionKeyText(key) + ")";
}

std::string GetMissionTypeName(int type) {
    if (type < 0 || type > 5) return {};
    // Keys count from 1 while types count from 0: type 0 reads IDS_DLG_MISSION_TITLE_1 and type 5
    // reads IDS_DLG_MISSION_TITLE_6.
    return MissionKeyText(("IDS_DLG_MISSION_TITLE_" + std::to_string(type + 1)).c_str());
}

bool HasOptionalAwards(std::int32_t missionId) {
    const MissionTemplate* mission = g_pDataTemplate ? g_pDataTemplate->GetMissionTemplate(missionId) : nullptr;
    if (!mission) return false;
    for (int i = 0; i < MissionTemplate::kAwardItemCount; ++i)
        if (mission->OptionalAwardId(i) != 0) return true;
    return false;
}

bool HasMissionConditions(const MissionTemplate* mission) {
    if (!mission) return false;
    for (int i = 0; i < MissionTemplate::kConditionCount; ++i)
        if (mission->ConditionKind(i) != 0) return true;
    return false;
}

// Relies on the record's template pointer alone, with no lookup by id, so a record without that
// pointer gives false.
bool HasConditionTargets(const PlayerMissionRecord* record) {
    const MissionTemplate* mission = record ? record->missionTemplate : nullptr;
    if (!HasMissionConditions(mission)) return false;
    for (int i = 0; i < MissionTemplate::kConditionCount; ++i)
        if (mission->ConditionTarget(i) > 0) return true;
    return false;
}

// Kinds whose text carries a "(count/required)" counter. The log, the tracker and the rolling
// messages all ask here, so a new counted kind has to be added to this list.
bool IsCountedConditionKind(int kind) {
    switch (kind) {
    case 2: case 3: case 4: case 5: case 7: case 8: case 13: case 14: case 15: case 16: case 21:
        return true;
    default:
        return false;
    }
}

std::int32_t GetMissionPathTarget(const PlayerMissionRecord* record) {
    const MissionTemplate* mission = record ? record->missionTemplate : nullptr;
    if (!HasMissionConditions(mission)) return 0;
    // With states 1, 0, 0 and targets 50, 0, 70 the answer is 70: the first condition is no longer
    // open and the second has no target.
    if (record->state != PlayerMissionRecord::kComplete)
        for (int i = 0; i < MissionTemplate::kConditionCount; ++i)
            if (record->conditions[i].state == 0 && mission->ConditionTarget(i) > 0)
                return mission->ConditionTarget(i);
    return mission->handInId;
}

std::int32_t EvaluateAwardFormula(std::int32_t value, bool isFormula) {
    if (!isFormula) return value;
    FormulaCache* cache = FormulaCache::Instance();
    Formula* formula = cache ? cache->GetFormula(value) : nullptr;
    if (!formula) return value;
    const double result = std::trunc(formula->Evaluate());
    // Converting a double outside the int range is undefined, so the range is tested before the
    // cast. The test is written as a negation because comparisons with NaN are false, which sends
    // NaN to 0 too. A result of 12.9 arrives here as 12, and -3.7 as -3.
    if (!(result > -2147483648.0 && result < 2147483648.0)) return 0;
    return static_cast<int>(result);
}
