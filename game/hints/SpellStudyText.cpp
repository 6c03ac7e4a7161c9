/*
 * Builds the text on what a spell costs to study or raise. Cost lists are parsed into ids, each id
 * is looked up in the data table, and shared requirement helpers append the paragraphs.
 * BuildSpellRequirementText joins prerequisite and costs and is the common part of the three texts
 * with a heading. They differ in which spell they describe: study and upgrade use the given spell,
 * level-up uses the next one.
 */
#include "game/hints/SpellStudyText.h"

#include <cstdlib>

#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "game/common/PooledObjectFactory.h"
#include "game/hints/Hint.h"
#include "game/hints/HintText.h"
#include "game/hints/SpellHint.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "game/richtext/RichTooltip.h"
#include "game/team/AppendCostRequirement.h"
#include "game/team/AppendSpellRequirement.h"
#include "game/team/RequirementColour.h"
#include "hudlib/CHUDRes.h"

std::string BuildStudyCostText(const std::string& costList) {
    std::string out;
    if (costList.empty() || !g_pDataTemplate) return out;
    // Paragraphs follow the order of the list. An empty piece between commas reads as id 0 and is
    // looked up like the others.
    for (std::int32_t id : ParseIdList(costList)) AppendCostRequirement(g_pDataTemplate->GetSpellStudyTemplate(id), out);
    return out;
}

std::string BuildPrerequisiteText(const SpellTemplate* spell) {
    std::string out;
    if (!spell || spell->prerequisiteSpellId == 0 || !g_pDataTemplate) return out;
    AppendSpellRequirement(g_pDataTemplate->GetSpellTemplate(spell->prerequisiteSpellId), out);
    return out;
}

std::string BuildSpellRequirementText(const SpellTemplate* spell) {
    if (!spell) return std::string();
    std::string out = BuildPrerequisiteText(spell);
    if (!spell->costList.empty()) out += BuildStudyCostText(spell->costList);
    return out;
}

std::string BuildSpellUpgradeText(const SpellTemplate* spell, int upgrade) {
    std::string out;
    // A list can hold text and still give no ids, as "-1" does, because negatives are dropped.
    // Parsing it here keeps the heading from standing above no costs.
    if (!spell || spell->costList.empty() || ParseIdList(spell->costList).empty()) return out;
    // Only the low byte of the flag counts: 1 selects the upgrade heading, while 256 reads as 0
    // and selects the study heading.
    AppendKeyLine(out, (upgrade & 0xFF) ? "IDS_PANELSPELLSTUDY_MSGBOX_UPGRADE" : "IDS_PANELSPELLSTUDY_BTN_STUDY_TIPS",
                  Hint::kWhite);
    out += BuildSpellRequirementText(spell);
    return out;
}

std::string BuildSpellLevelUpText(const SpellTemplate* spell) {
    std::string out;
    if (!spell) return out;
    const SpellTemplate* next =
        spell->nextLevelId != 0 && g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spell->nextLevelId) : nullptr;
    // A next level counts when its template exists and has the same kind. Without one, control
    // falls through to the last-level line at the end.
    if (next && next->spellKind == spell->spellKind) {
        // The next level exists but has no cost list or carries level -1: the result is empty, not
        // the last-level line.
        if (next->costList.empty() || next->level == -1) return out;
        // The two key texts are kept by the string table for the life of the process.
        RichTextBuilder builder;
        builder.AddTextW(hints::FormatKeyW("IDS_UTLCURRENCY_CST_FROM_TO_LEVEL", spell->level, next->level), Hint::kWhite,
                         Hint::kFontStyle);
        std::string line;
        builder.TakeParagraph(line);
        out += line;
        // The costs and prerequisite belong to the next level, since those are what the player
        // must meet to raise the spell.
        out += BuildSpellRequirementText(next);
        return out;
    }
    AppendKeyLine(out, "IDS_UTLCURRENCY_CST_MAX_LEVEL", Hint::kWhite);
    return out;
}

RichTooltip* ShowSpellStudyHint(const SpellTemplate* spell) {
    if (!spell || spell->costList.empty()) return nullptr;
    std::string body;
    AppendKeyLine(body, "IDS_PANELSPELLSTUDY_BTN_STUDY_TIPS", Hint::kWhite);
    body += BuildSpellRequirementText(spell);
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // The level is compared with the player's, so without a player record the line is left out
    // rather than shown in a guessed colour.
    if (spell->requiredLevel > 0 && player)
        AppendKeyIntLine(body, "IDS_HINT_SPELL_REQ_LEVEL", spell->requiredLevel,
                         GetRequirementColour(player->Level() >= spell->requiredLevel));
    // The tooltip is taken after the body is complete, so the early return above does not take one
    // from the factory.
    RichTooltip* tooltip = PooledObjectFactory_Instance()->NewRichTooltip();
    if (!tooltip) return nullptr;
    tooltip->Init(133);
    tooltip->SetStyle(CHUDRes_Instance().GetSplitStyle(1010));
    tooltip->SetContent(RichMarkup_Open(1) + body + RichMarkup_Close(1));
    return tooltip;
}
