/*
 * Composes a team member's information tooltip as a sequence of paragraphs collected in text_ and
 * copied to the caller at the end. The packed map code drives much of it: its millions are the
 * line, and the remainder is either a map id or, above 1000, an instance code whose thousands are
 * the map id. That split decides whether the line is shown, which map is looked up and which
 * checks StateLine makes.
 */
#include "game/hints/TeamMemberHint.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/TeamMemberRecord.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichMarkup.h"
#include "game/team/IsTeammateNear.h"
#include "hudlib/CHUDRes.h"
#include "services/text/FormatText.h"
#include "shell/EngineInterfaces.h"

namespace {

// The normal colour of the default colour style; white when the resources lack it.
std::uint32_t DefaultColor() {
    const std::uint32_t color = CHUDRes_Instance().GetColor(10000);
    // A colour value of 0 counts as missing, so a style whose value really is 0 also comes out
    // white.
    return color ? color : Hint::kWhite;
}

} // namespace

std::int32_t TeamMemberHint::MapIdOfCode(std::uint32_t mapCode) {
    // Code 3000012 leaves 12, which is the map id itself; 3012005 leaves 12005, an instance of map
    // 12. Exactly 1000 is still a plain map id.
    const std::uint32_t part = mapCode % 1000000;
    return static_cast<std::int32_t>(part > 1000 ? part / 1000 : part);
}

void TeamMemberHint::ReportMissingMap(std::int32_t mapId, std::uint32_t mapCode) {
    if (!g_pLTClient) return;
    std::string line;
    FormatTextA(line, "Find Map TemplateId %d For Map Instance %d Failed", mapId, static_cast<std::int32_t>(mapCode));
    g_pLTClient->DebugPrint(line.c_str());
}

std::string* TeamMemberHint::GetText(std::string* out) {
    out->clear();
    if (!member_) return out;
    // text_ is a member, so it is emptied here to let GetText be called again without repeating
    // the earlier lines.
    text_.clear();
    std::string line;

    // The name comes from the server: it enters the markup as text only.
    std::wstring name = hints::Wide(member_->name);
    XmlEscape(name);
    builder.AddTextW(name, CHUDRes_Instance().GetColor(1215), kNameFontStyle);
    builder.TakeParagraph(line);
    text_ += line;

    const std::uint32_t normal = DefaultColor();
    text_ += *KeyIntLine(&line, "IDS_HINT_TEAMMEMBER_LEVEL", member_->level, normal);
    CHUDString race;
    FormatHUDStringArg(race, "IDS_HINT_TEAMMEMBER_RACE", GetProfessionName(member_->profession));
    text_ += *TextLine(&line, race, normal);
    text_ += *TextLine(&line, hints::FormatKeyW("IDS_DLGPLAYERHINT_ATTACK", member_->attack), normal);

    // The same test as in MapIdOfCode and StateLine; the three must agree on what an instance is.
    const bool inInstance = member_->mapCode % 1000000 > 1000;
    if (!inInstance)
        text_ += *KeyIntLine(&line, "IDS_HINT_TEAMMEMBER_LINE", static_cast<std::int64_t>(member_->mapCode / 1000000),
                             normal);

    const std::int32_t mapId = MapIdOfCode(member_->mapCode);
    const MapTemplate* map = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(mapId) : nullptr;
    if (map) {
        CHUDString where;
        FormatHUDStringArg(where, "IDS_HINT_TEAMMEMBER_MAP", hints::Wide(map->displayName));
        text_ += *TextLine(&line, where, CHUDRes_Instance().GetColor(1216));
    } else {
        // An unknown map costs only its own line; the rest of the tooltip is still built.
        ReportMissingMap(mapId, member_->mapCode);
    }

    line.clear();
    text_ += *StateLine(&line);
    *out = text_;
    return out;
}

// At most one state is reported, and the order of the tests sets which: offline first, then a
// different line, then distance. An empty result means there is nothing to remark on.
std::string* TeamMemberHint::StateLine(std::string* out) {
    out->clear();
    if (member_->offline) return KeyLine(out, "IDS_HINT_TEAMMEMBER_OFFLINE", kGrey);
    if (member_->mapCode % 1000000 > 1000) return out; // in an instance
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // Without a local player record the line is taken as 0, so a member on any other line is shown
    // as being on a different one.
    const std::uint32_t playerLine = player ? player->AttrU(PlayerRecord::kServerLine) : 0;
    if (member_->mapCode / 1000000 != playerLine) return KeyLine(out, "IDS_HINT_TEAMMEMBER_DIFFLINE", kGrey);
    // Distance is tested only after the lines are known to match.
    if (IsTeammateNear(member_->id, member_->x, member_->y, member_->z)) return out;
    return KeyLine(out, "IDS_HINT_TEAMMEMBER_OUTRANG", kGrey);
}
