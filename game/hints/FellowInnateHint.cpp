/*
 * Builds the tooltip of a partner innate from up to two level blocks and the cost text of the next
 * upgrade. ShowFellowInnateHint has AppendFellowInnateHint assemble the document, which fills one
 * FellowInnateHint per level record and takes its block through GetText. Requirement lines are
 * coloured by comparing the level record with the local player, the player's own innates and a
 * layer points callback. Set must supply both pointers before GetText yields anything.
 */
#include "game/hints/FellowInnateHint.h"

#include "game/common/DialogLinks.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "game/hints/HintText.h"
#include "game/hints/SpellHint.h"
#include "game/hints/SpellStudyText.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/TooltipConventions.h"
#include "game/team/RequirementColour.h"
#include "services/text/FormatText.h"

namespace {
// The result can be null, so GetText tests it before each requirement that reads the player.
const PlayerRecord* LocalPlayer() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}
} // namespace

FellowInnateHint::FellowInnateHint() = default;
FellowInnateHint::~FellowInnateHint() = default;

std::string* FellowInnateHint::PrerequisiteLine(std::string* out) {
    out->clear();
    // level_ is read without a test, so this may only be called after GetText has checked it. No
    // line appears when no level is demanded or the prerequisite has no template.
    if (level_->preTalentLevel <= 0 || !g_pDataTemplate || !g_pDataTemplate->GetFellowInnateTemplate(level_->preTalentId))
        return out;
    const TalentRecord* own = g_pDaoFellow ? g_pDaoFellow->GetFellowTemplateInfo(level_->preTalentId) : nullptr;
    // The record must belong to the local player as well as reach the level: with level 3
    // demanded, an own level of 2 or another owner's level 5 both count as not met.
    const bool met = own && g_pServerObjectMgr && own->ownerId == g_pServerObjectMgr->GetLocalPlayerId() &&
                     own->level >= level_->preTalentLevel;
    const std::uint32_t colour = GetRequirementColour(met);
    std::wstring number;
    FormatTextW(number, L"%d", level_->preTalentLevel);
    builder.AddTextW(GetHUDString("IDS_HINT_FELLOWINNATE_NEEDPRELEVELA"), colour, kFontStyle);
    builder.AddTextW(GetHUDString("IDS_HINT_FELLOWINNATE_NEEDPRELEVELB"), colour, kFontStyle);
    builder.AddTextW(number, colour, kFontStyle);
    builder.AddTextW(GetHUDString("IDS_HINT_FELLOWINNATE_NEEDPRELEVELC"), colour, kFontStyle);
    builder.TakeParagraph(*out);
    return out;
}

std::string* FellowInnateHint::GetText(std::string* out) {
    out->clear();
    if (!innate_ || !level_) return out;
    std::string line;
    builder.AddText(innate_->name, kWhite, kNameFontStyle);
    builder.TakeParagraph(line);
    *out += line;
    const PlayerRecord* player = LocalPlayer();
    if (player)
        *out += *KeyIntLine(&line, "IDS_HINT_FELLOWINNATE_NEEDCHARLEVEL", level_->requiredCharLevel,
                            GetRequirementColour(player->Level() >= level_->requiredCharLevel));
    std::int32_t spent = 0;
    auto layerPoints = DialogLinks::Get().innateLayerPoints;
    // The callback is optional and is called last, once points are known to be demanded; if it
    // returns false the line is left out. layerIndex counts from zero and is shown plus one, so
    // index 2 reads as layer 3.
    if (layerPoints && level_->layerPoints > 0 && layerPoints(level_->layerIndex, &spent)) {
        const bool met = spent >= level_->layerPoints;
        *out += *TextLine(&line,
                          hints::FormatKeyW("IDS_HINT_FELLOWINNATE_NEEDLAYERPOINT", level_->layerIndex + 1,
                                            level_->layerPoints),
                          GetRequirementColour(met));
    }
    if (player && level_->requiredPoints > 0)
        *out += *KeyIntLine(&line, "IDS_HINT_FELLOWINNATE_NEEDPOINTCOUNT", level_->requiredPoints,
                            GetRequirementColour(player->Attr(PlayerRecord::kInnatePoints) >= level_->requiredPoints));
    *out += *PrerequisiteLine(&line);
    std::string levels;
    // Level 2 of an innate with maximum 5 reads "2/5".
    FormatTextA(levels, "%d/%d", level_->level, innate_->maxLevel);
    *out += *TextLineA(&line, levels, kWhite);
    *out += *TextLineA(&line, innate_->description, kWhite);
    *out += *TextLineA(&line, level_->description, kGold);
    return out;
}

std::string BuildFellowUpgradeConfirmText(const TalentLevelTemplate* level) {
    std::string out;
    // The list is parsed as well as tested for emptiness, so a list that yields no entries does
    // not leave the heading standing alone.
    if (!level || level->costList.empty() || ParseIdList(level->costList).empty()) return out;
    AppendKeyLine(out, "IDS_DLG_FELLOW_CONFIRM_UPGRADEA", Hint::kWhite);
    out += BuildStudyCostText(level->costList);
    return out;
}

int AppendFellowInnateHint(std::string& out, const TalentTemplate* innate, std::int32_t level) {
    // Returns before the opening tag is written, so out stays untouched.
    if (!innate) return 0;
    out += RichMarkup_Open(1);
    // Stays empty when this level has no record, which later tells whether a separator is needed.
    std::string current;
    if (g_pDataTemplate)
        if (const TalentLevelTemplate* record = g_pDataTemplate->GetFellowLevelTemplate(innate->id, level)) {
            FellowInnateHint hint;
            hint.Set(innate, record);
            hint.GetText(&current);
            out += current;
        }
    // For level 2 this looks up level 3; at the last level there is no record, so both the second
    // block and the costs are left out.
    if (g_pDataTemplate)
        if (const TalentLevelTemplate* next = g_pDataTemplate->GetFellowLevelTemplate(innate->id, level + 1)) {
            FellowInnateHint hint;
            hint.Set(innate, next);
            std::string text;
            hint.GetText(&text);
            if (!text.empty()) {
                // The separator stands only between two blocks, never above a lone next level.
                if (!current.empty()) {
                    std::string separator;
                    out += *hint.SeparatorLine(&separator);
                }
                out += text;
            }
            out += BuildFellowUpgradeConfirmText(next);
        }
    out += RichMarkup_Close(1);
    return 1;
}

RichTooltip* ShowFellowInnateHint(const TalentTemplate* innate, std::int32_t level) {
    std::string document;
    // A null innate ends here, before its iconStyle is read below.
    if (!AppendFellowInnateHint(document, innate, level)) return nullptr;
    // An innate without a record of this level or the next has nothing to show.
    if (document == RichMarkup_Open(1) + RichMarkup_Close(1)) return nullptr;
    return MakeRichTooltip(document, innate->iconStyle, true);
}
