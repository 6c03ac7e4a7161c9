/*
 * Builds the short rich-text tooltips of the team and mission panels. The code gathers text in a
 * RichTextBuilder, takes it out paragraph by paragraph, wraps the joined paragraphs in a document
 * and hands that to MakeRichTooltip. The team-count and mission-condition tips split this in two:
 * a Build function fills a string and answers 0 or 1, and a Show function turns a 0 into a null
 * tooltip. The map tip instead gets its paragraphs from TeamMemberHint.
 */
#include "game/hints/TeamHints.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/CMissionManage.h"
#include "datalayer/MissionTemplate.h"
#include "datalayer/PlayerMissionRecord.h"
#include "datalayer/TeamMemberRecord.h"
#include "game/hints/HintText.h"
#include "game/hints/TeamMemberHint.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "game/richtext/TooltipConventions.h"
#include "game/npc/GetConditionStateColour.h"
#include "hudlib/CHUDRes.h"
#include "services/system/RecordAccessors.h"
#include "services/text/FormatText.h"

namespace {

constexpr int kFontStyle = 10000;

std::string Document(const std::string& paragraphs) {
    return RichMarkup_Open(1) + paragraphs + RichMarkup_Close(1);
}

std::uint32_t StyleColor(int style) {
    return CHUDRes_Instance().GetColor(style);
}

} // namespace

RichTooltip* ShowTeamCountHint(int count) {
    std::string document;
    return BuildTeamCountText(document, count) ? MakeRichTooltip(document) : nullptr;
}

int BuildTeamCountText(std::string& out, int count) {
    // A count of 1 is accepted although the list starts at 2, so it shows the five sizes with none
    // highlighted. A count of 4 gives style 1208 to the line for 4 and style 1209 to 2, 3, 5 and
    // 6.
    if (count < 1 || count > 6) return 0;
    RichTextBuilder builder;
    std::string paragraphs, line;
    for (int i = 2; i <= 6; ++i) {
        std::string key;
        FormatTextA(key, "IDS_TEAMNUMTIP_%d", i);
        builder.AddText(hints::KeyTextA(key.c_str()), StyleColor(i == count ? 1208 : 1209), 1008);
        // Taking the paragraph inside the loop puts each size in a paragraph of its own.
        builder.TakeParagraph(line);
        paragraphs += line;
    }
    out = Document(paragraphs);
    return 1;
}

RichTooltip* ShowMapHint(const TeamMemberRecord* member) {
    if (!member) return nullptr;
    // TeamMemberHint would still produce text without the map line, but here an unknown map
    // suppresses the whole tip. Returning early also keeps GetText from reporting the same missing
    // map a second time.
    const std::int32_t mapId = TeamMemberHint::MapIdOfCode(member->mapCode);
    if (!g_pDataTemplate || !g_pDataTemplate->GetMapTemplate(mapId)) {
        TeamMemberHint::ReportMissingMap(mapId, member->mapCode);
        return nullptr;
    }
    TeamMemberHint hint(member);
    std::string text;
    hint.GetText(&text);
    if (text.empty()) return nullptr;
    return MakeRichTooltip(Document(text));
}

RichTooltip* ShowTeamMemberHint(const TeamMemberRecord* member) {
    if (!member) return nullptr;
    RichTextBuilder builder;
    std::string paragraphs, line, text;
    FormatTextA(text, "HP:%d/%d", member->hp, member->maxHp);
    builder.AddText(text, StyleColor(1214), kFontStyle);
    builder.TakeParagraph(line);
    paragraphs += line;
    FormatTextA(text, "MP:%d/%d", member->mp, member->maxMp);
    builder.AddText(text, StyleColor(1215), kFontStyle);
    builder.TakeParagraph(line);
    paragraphs += line;
    return MakeRichTooltip(Document(paragraphs));
}

int BuildMissionConditionText(std::string& out, std::int32_t missionId, int index) {
    const PlayerMissionRecord* mission = g_pMissionManage ? g_pMissionManage->GetMission(missionId) : nullptr;
    // The index must be checked before conditions is read with it below.
    if (!mission || index < 0 || index >= PlayerMissionRecord::kConditionCount) return 0;
    const MissionTemplate* tmpl = mission->missionTemplate;
    if (!tmpl) return 0;
    const MissionConditionProgress& condition = mission->conditions[index];
    const std::int32_t kind = condition.firstValue;
    // A kind of 0 marks a slot without a condition, so nothing is shown for it.
    if (kind == 0) return 0;

    RichTextBuilder builder;
    std::string paragraphs, line;
    builder.AddText(tmpl->name, StyleColor(1100), kFontStyle);
    builder.TakeParagraph(line);
    paragraphs += line;

    const int style = GetConditionStateColour(condition.state);
    // A state without a colour style of its own gives 0 and takes style 10000.
    const std::uint32_t color = StyleColor(style ? style : 10000);
    const char* description = GetMissionConditionText(tmpl, index);
    const std::string desc = description ? description : "";
    const std::int32_t required = GetMissionConditionCount(tmpl, index);
    std::string text;
    // Kinds 1 and 6, and conditions that require 0, show the bare description. Otherwise a count
    // of 3 out of 10 is appended as "(3/10)".
    if (kind != 1 && kind != 6 && required != 0)
        FormatTextA(text, "%s(%d/%d)", desc, condition.count, required);
    else
        text = desc;
    // States 1 and 2 add a bracketed mark after the text; for other states it stays empty.
    std::string mark;
    if (condition.state == 1) FormatTextA(mark, "[%s]", hints::KeyTextA("IDS_DLG_MISSION_COMPLETE"));
    if (condition.state == 2) FormatTextA(mark, "[%s]", hints::KeyTextA("IDS_DLG_MISSION_FAILED"));
    builder.AddText(text + mark, color, kFontStyle);
    builder.TakeParagraph(line);
    paragraphs += line;
    out = Document(paragraphs);
    return 1;
}

RichTooltip* ShowMissionConditionHint(std::int32_t missionId, int index) {
    std::string document;
    if (!BuildMissionConditionText(document, missionId, index)) return nullptr;
    return MakeRichTooltip(document);
}
