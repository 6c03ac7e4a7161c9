/*
 * Builds whole mission texts as nested rich-text markup, and rolls messages when conditions
 * change. Fixed wording comes from the mission template, while counts and states come from the
 * player's record; without a template nothing is written. The text builders append to the caller's
 * output, so a caller wanting a fresh text empties it first. Element 1 frames a text or tracker
 * line, and element 2 paragraphs sit inside it.
 */
#include "game/npc/MissionDocuments.h"

#include "game/common/DialogLinks.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/MissionTemplate.h"
#include "datalayer/PlayerMissionRecord.h"
#include "game/hints/HintText.h"
#include "game/npc/GetConditionStateColour.h"
#include "game/npc/MissionAwardWriters.h"
#include "game/npc/MissionTextFields.h"
#include "game/richtext/RichMarkup.h"
#include "services/text/FormatText.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kMsgQuestAccept = 221;   // INLMSG_C2C_QUEST_ACCEPT
constexpr std::uint32_t kMsgQuestComplete = 222; // INLMSG_C2C_QUEST_COMPLETE
constexpr std::uint32_t kGiverLinkColour = 0xFF8080FFu;
constexpr int kTrackBoxStyle = 2290;
constexpr int kTeamButtonStyle = 1000420;
constexpr int kPathButtonStyle = 1000412;
constexpr int kButtonSize = 17;
// The team buttons carry a two-character caption, wider than 17 pixels: they take their face's size.
constexpr int kFaceSize = 0;
// Type of a radio element, which also decides what its id means: the mission for kTrackBox and
// kQuestTeam, the template's teamFinding value for kInstanceTeam, and a hand-in or condition
// target for kPathButton.
enum TrackButton { kTrackBox = 0, kPathButton = 1, kInstanceTeam = 2, kQuestTeam = 3 };

std::string Paragraph(const std::string& body) {
    return RichMarkup_Open(2) + body + RichMarkup_Close(2);
}

std::uint32_t StateColour(int state) {
    return MissionStyleColour(GetConditionStateColour(state));
}

std::string Radio(int id, int type, int style, int size, const std::string& text, const std::string& hint) {
    std::string out;
    RichMarkup_RadioBtn(out, 0, id, type, style, size, size, text, hint);
    return out;
}

std::string Link(const std::string& text, const std::string& id, std::uint32_t colour, int font, int customData) {
    std::string out;
    RichMarkup_Link(out, 0, text, id, colour, font, customData);
    return out;
}

// The record's own template pointer wins over a lookup by id. A null record gives null, so callers
// that have checked the result may use the record without testing it too.
const MissionTemplate* TemplateOf(const PlayerMissionRecord* record) {
    if (!record) return nullptr;
    if (record->missionTemplate) return record->missionTemplate;
    return g_pDataTemplate ? g_pDataTemplate->GetMissionTemplate(record->missionId) : nullptr;
}

} // namespace

void BuildNpcMissionPage(std::int32_t missionId, bool completing, std::string& out) {
    const MissionTemplate* m = g_pDataTemplate ? g_pDataTemplate->GetMissionTemplate(missionId) : nullptr;
    if (!m) return;
    out += RichMarkup_Open(1);
    out += Paragraph(MakeMissionTitleText(m->name));
    out += ReplaceMissionFields(completing ? m->completionText : m->description);
    AppendMissionAwards(m, out);
    out += RichMarkup_Close(1);
    MessageWriterHolder message = NewGameMessage(7, completing ? kMsgQuestComplete : kMsgQuestAccept);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(missionId), 32);
    LoopBackToClient(message, 0);
}

void BuildMissionOfferText(const MissionTemplate* m, std::string& out) {
    if (!m) return;
    out += RichMarkup_Open(1);
    out += Paragraph(MakeMissionTitleText(m->name));
    out += Paragraph(MakeMissionNameText(MissionKeyText("IDS_DLG_MISSION_TYPE")) +
                     MakeMissionNameText(GetMissionTypeName(m->type)));
    out += Paragraph(MakeMissionNameText(MissionKeyText("IDS_DLG_MISSION_DRAW")) +
                     Link(m->giverText, std::to_string(m->giverId), kGiverLinkColour, MissionStyle::kFontHeading, 1));
    out += Paragraph(MakeMissionNameText(MissionKeyText("IDS_DLG_MISSION_LEVEL")) +
                     MakeMissionNameText(std::to_string(m->level)));
    AppendMissionAwards(m, out);
    out += Paragraph(MakeMissionNameText(MissionKeyText("IDS_DLG_MISSION_CONDITION")));
    // An offer has no progress yet, so count and state go in as 0 and a counted condition reads
    // like "(0/10)". Sequential is 0 as well, so no condition is held back, whatever previous
    // says.
    for (int i = 0; i < MissionTemplate::kConditionCount; ++i)
        AppendConditionLine(m->ConditionKind(i), m->ConditionText(i), 0, m->ConditionCount(i), i == 0 ? 1 : 0, 0, 0,
                            out);
    out += RichMarkup_Close(1);
}

void BuildTakenMissionText(const PlayerMissionRecord* record, std::string& out) {
    const MissionTemplate* m = TemplateOf(record);
    if (!m) return;
    out += RichMarkup_Open(1);
    out += Paragraph(MakeCircleTitleText(record) + MakeMissionTitleText(m->name));
    out += Paragraph(MakeMissionNameText(MissionKeyText("IDS_DLG_MISSION_BRIEF")));
    out += ReplaceMissionFields(m->brief);
    for (int i = 0; i < MissionTemplate::kConditionCount; ++i) {
        // The first condition has no predecessor, so it is treated as following a finished one.
        // Condition 2 looks at conditions[1].state and, in a sequential mission, stays out until
        // that state is 1.
        const int previous = i == 0 ? 1 : record->conditions[i - 1].state;
        AppendConditionLine(m->ConditionKind(i), m->ConditionText(i), record->conditions[i].count, m->ConditionCount(i),
                            previous, record->conditions[i].state, i == 0 ? 0 : m->sequential, out);
    }
    // A nonzero kindId swaps the mission's own awards for those of its circle-mission kind; the
    // two sections are never both written.
    if (record->kindId != 0)
        AppendKindAwards(g_pDataTemplate ? g_pDataTemplate->GetMissionKindTemplate(record->kindId) : nullptr, out);
    else
        AppendMissionAwards(m, out);
    out += Paragraph(MakeMissionNameText(MissionKeyText("IDS_DLG_MISSION_DESC")));
    out += ReplaceMissionFields(m->description);
    out += RichMarkup_Close(1);
}

// Filters first, then formats: kind 2 with text "Wolves", count 3 and required 10 becomes "
// Wolves(3/10)", while kind 1 leaves the numbers out. The state tag follows as an element of its
// own in the same paragraph.
void AppendConditionLine(int kind, const std::string& text, int count, int required, int previous, int state,
                         int sequential, std::string& out) {
    if (kind == 0 || (sequential == 1 && previous != 1)) return;
    const int style = GetConditionStateColour(state);
    if (style == 0) return;
    std::string line;
    if (IsCountedConditionKind(kind))
        FormatTextA(line, " %s(%d/%d)", text.c_str(), count, required);
    else
        FormatTextA(line, " %s", text.c_str());
    line = CutToBuffer(line, 512);
    // An uncounted condition with an empty text formats to a lone blank, which would leave a
    // paragraph with nothing to read. A counted one still has its numbers and passes.
    if (line == " ") return;
    std::string body = MissionString(line, MissionStyleColour(style), MissionStyle::kFontCondition);
    AppendConditionStateString(state, MissionStyleColour(style), MissionStyle::kFontCondition, body);
    out += Paragraph(body);
}

void BuildTrackerLines(const PlayerMissionRecord* record, std::vector<MissionTrackLine>& lines) {
    const MissionTemplate* m = TemplateOf(record);
    if (!m) return;
    const std::int32_t missionId = record->missionId;
    std::string title = m->name;
    if (m->type == MissionTemplate::kTypeCircle) FormatTextA(title, "%s[%d/10]", m->name.c_str(), record->circleIndex);
    // The name is cut to at most 255 bytes before the state suffix is added, so a long title
    // cannot push the suffix off.
    title = CutToBuffer(title, 256) + MakeMissionStateSuffix(record->state);

    std::string header = RichMarkup_Open(1) + RichMarkup_Open(2);
    header += Radio(missionId, kTrackBox, kTrackBoxStyle, 0, "", "");
    const int titleStyle = record->state == PlayerMissionRecord::kComplete ? MissionStyle::kStateComplete
                                                                            : MissionStyle::kName;
    // Field replacement runs over the finished link, not just its title. Without a local player
    // the whole link therefore becomes empty, while the box and buttons around it remain.
    header += ReplaceMissionFields(Link(title, std::to_string(m->handInId), MissionStyleColour(titleStyle),
                                        MissionStyle::kFontTitle, missionId));
    // The team button keeps a blank's width from the title.
    if (m->teamFinding != 0) header += MissionString(" ", MissionStyleColour(titleStyle), MissionStyle::kFontTitle);
    // Value 1 gives a quest button carrying the mission id. Another nonzero value is itself the
    // button id, so 35 gives an instance button with id 35.
    if (m->teamFinding == 1)
        header += Radio(missionId, kQuestTeam, kTeamButtonStyle, kFaceSize, "IDS_CLOSE_PLAYER_LIST_QUEST",
                        "IDS_TEAMFIND_QUEST_HINT");
    else if (m->teamFinding != 0)
        header += Radio(m->teamFinding, kInstanceTeam, kTeamButtonStyle, kFaceSize, "IDS_DAILY_ASSIST_TEAM",
                        "IDS_TEAMFIND_INST_HINT");
    if (m->handInId > 0 && record->state == PlayerMissionRecord::kComplete && m->pathButtons > 0)
        header += Radio(m->handInId, kPathButton, kPathButtonStyle, kButtonSize, "", "");
    header += RichMarkup_Close(2) + RichMarkup_Close(1);
    lines.push_back({missionId, header});

    for (int i = 0; i < MissionTemplate::kConditionCount; ++i) {
        const int kind = m->ConditionKind(i);
        if (kind == 0) continue;
        if (i > 0 && m->sequential == 1 && record->conditions[i - 1].state != 1) continue;
        const int state = record->conditions[i].state;
        if (GetConditionStateColour(state) == 0) continue;
        const std::int32_t target = m->ConditionTarget(i);
        const std::uint32_t colour = StateColour(state);
        std::string text;
        // A required count of 0 drops the counter here, whereas AppendConditionLine would print
        // "(0/0)".
        if (IsCountedConditionKind(kind) && m->ConditionCount(i) != 0)
            FormatTextA(text, "%s(%d/%d)", m->ConditionText(i).c_str(), record->conditions[i].count,
                        m->ConditionCount(i));
        else
            text = m->ConditionText(i);
        std::string id;
        // The link id joins both numbers: mission 120 with target 4501 gives "120-4501".
        FormatTextA(id, "%d-%d", missionId, target);
        std::string line = RichMarkup_Open(1) + RichMarkup_Open(2);
        line += MissionString(" ", colour, MissionStyle::kFontCondition);
        line += Link(CutToBuffer(text, 512), id, colour, MissionStyle::kFontCondition, 0);
        // Conditions offer a path button only while the mission is running and not sequential.
        // Once it is complete, the header can carry one to the hand-in target instead.
        if (target > 0 && record->state == PlayerMissionRecord::kRunning && m->sequential != 1 && m->pathButtons > 0)
            line += Radio(target, kPathButton, kPathButtonStyle, kButtonSize, "", "");
        AppendConditionStateString(state, colour, MissionStyle::kFontCondition, line);
        line += RichMarkup_Close(2) + RichMarkup_Close(1);
        lines.push_back({target, line});
    }
}

// Compares current with before to find what changed, but takes the count and state it reports from
// after. When kind 2 goes from 3 to 4 of 10, the text ends in "(4/10)".
void AnnounceConditionProgress(const PlayerMissionRecord* current, int* changed, const PlayerMissionRecord& after,
                               const PlayerMissionRecord& before) {
    const MissionTemplate* m = TemplateOf(current);
    if (!m) return;
    for (int i = 0; i < MissionTemplate::kConditionCount; ++i) {
        const int kind = m->ConditionKind(i);
        // These three kinds have no counter in their text, so their state is what is compared.
        // Other kinds are compared by count alone: a new state with an equal count rolls nothing.
        const bool byState = kind == 1 || kind == 6 || kind == 24;
        const bool differs = byState ? current->conditions[i].state != before.conditions[i].state
                                     : current->conditions[i].count != before.conditions[i].count;
        if (!differs) continue;
        std::string text = m->ConditionText(i);
        if (IsCountedConditionKind(kind))
            text += "(" + std::to_string(after.conditions[i].count) + "/" + std::to_string(m->ConditionCount(i)) + ")";
        AppendConditionStateTag(after.conditions[i].state, text);
        // The flag is only raised here, never cleared, so the caller sets its starting value. It
        // is raised even when no rolling-message link is installed.
        if (after.conditions[i].state != -1 && changed) *changed = 1;
        if (auto roll = DialogLinks::Get().addRollingMessage) roll(hints::Wide(text), -1);
    }
}
