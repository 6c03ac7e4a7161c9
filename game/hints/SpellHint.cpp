/*
 * Builds spell tooltips as one string of markup paragraphs. AppendSpellLines writes a template's
 * lines from name to description and serves the two Show functions as well as the next-level
 * block. Each line goes through its own short-lived RichTextBuilder, and the finished paragraph is
 * appended to the caller's string, so the order of calls is the order on screen. Spell bonuses are
 * applied to the raw numbers before they are converted for display. The data stores and the local
 * player are tested for null, and a line is then left out or falls back to a default.
 */
#include "game/hints/SpellHint.h"

#include <cmath>

#include "game/combat/SpellBookTabs.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/SpellLevelInfo.h"
#include "game/common/PooledObjectFactory.h"
#include "game/common/utlFormat.h"
#include "game/hints/Hint.h"
#include "game/hints/HintPlaceholders.h"
#include "game/hints/HintText.h"
#include "game/hints/SpellStudyText.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "game/richtext/RichTooltip.h"
#include "game/richtext/TooltipConventions.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDurationText.h"

namespace {

constexpr std::uint32_t kWhite = Hint::kWhite;
constexpr std::uint32_t kRed = Hint::kRed;
constexpr std::uint32_t kGreen = Hint::kGreen;
constexpr std::uint32_t kGold = Hint::kGold;
constexpr int kFont = Hint::kFontStyle;

const CDataTemplate* Data() {
    return g_pDataTemplate;
}
const PlayerRecord* LocalPlayer() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}
// Without the spell store no spell counts as learned, so callers show the unstudied line and the
// study text instead of the level-up text.
bool IsLearned(std::int32_t spellId) {
    return g_pSpellSpec && g_pSpellSpec->GetLearnedSpell(spellId);
}
bool InRange(std::int32_t kind, std::int32_t low, std::int32_t high) {
    return kind >= low && kind <= high;
}

// The builder is local, so nothing half-built can carry over from one line to the next.
void AppendTextLine(std::string& out, const std::string& utf8, std::uint32_t colour, int font = kFont) {
    RichTextBuilder builder;
    builder.AddText(utf8, colour, font);
    std::string paragraph;
    builder.TakeParagraph(paragraph);
    out += paragraph;
}
void AppendTextLineW(std::string& out, const std::wstring& text, std::uint32_t colour) {
    AppendTextLine(out, hints::Utf8(text), colour);
}

// The local player's buffs hold that effect.
bool PlayerHasEffect(std::int32_t effectId) {
    // Without a player or a buff store the effect counts as missing, which makes the pose line
    // red.
    const PlayerRecord* player = LocalPlayer();
    if (!player || !g_pBuffSpec) return false;
    return g_pBuffSpec->ObjectHasBuff(player->CharacterId(), effectId) != nullptr;
}

// Ends in one of three lines: the "no cool-down" text, the plain duration, or a running timer
// while the spell is cooling.
void AppendCooldownLine(std::string& out, const SpellTemplate& spell) {
    std::int32_t level = 0;
    float remaining = 0;
    const bool cooling = g_pSpellSpec && g_pSpellSpec->GetSpellLevel(spell.id, level, remaining) != 0;
    // Both parts are needed: a spell with no cool-down of its own may still be cooling, and it
    // then has to reach the timer below.
    if (spell.cooldownMs == 0 && !cooling) {
        AppendKeyLine(out, "IDS_HINT_SPELL_NO_COOLTIME", kWhite);
        return;
    }
    // The bonus is applied in milliseconds and the division to whole seconds comes last, so
    // fractions are cut once: a raised value of 2500 is shown as 2 seconds.
    const auto raised = static_cast<std::int32_t>(
        hints::SpellBonus(spell.spellKind, 12, static_cast<float>(static_cast<std::uint32_t>(spell.cooldownMs))));
    const std::wstring text = FormatDurationLargest(raised / 1000, 10) + GetHUDString("IDS_HINT_SSPELL_COOLTIME");
    if (!cooling) {
        AppendTextLineW(out, text, kWhite);
        return;
    }
    RichTextBuilder builder;
    // The timer starts from the remaining time, cut to a whole number. Its format carries the full
    // cool-down in parentheses, so both can be read together; the plain duration is passed along
    // as a second text.
    builder.AddTimer(static_cast<int>(remaining), kWhite,
                     hints::Utf8(GetHUDString("IDS_HINT_SPELL_COOLTIME_FMT") + L"(" + text + L")"), hints::Utf8(text),
                     kFont, -1, 2);
    std::string paragraph;
    builder.TakeParagraph(paragraph);
    out += paragraph;
}

// Modes 0, 1 and 2 have a line; other modes add nothing.
void AppendTriggerLine(std::string& out, const SpellTemplate& spell, const PlayerRecord* player) {
    switch (spell.triggerMode) {
        case 0:
            AppendKeyLine(out, "IDS_HINT_SPELL_TIGGER_INSTANT", kWhite);
            break;
        case 1:
            AppendKeyLine(out, "IDS_HINT_SPELL_TIGGER_PASV", kWhite);
            break;
        case 2: {
            const float trigger = static_cast<float>(static_cast<std::uint32_t>(spell.triggerTimeMs));
            const auto raised = static_cast<std::int32_t>(hints::SpellBonus(spell.spellKind, 8, trigger));
            const double speed = player ? static_cast<double>(player->AttrF(PlayerRecord::kCastingSpeed)) : 0.0;
            const double divisor = speed + 1.0;
            // Casting speed shortens the time by division: 3000 ms at a speed of 0.5 gives 3.0 /
            // 1.5 = 2.0 seconds. A speed of -1 or below would divide by zero or give a negative
            // time, so the unscaled time is shown then.
            const double seconds = divisor > 0.0 ? raised * 0.001 / divisor : raised * 0.001;
            AppendTextLineW(out,
                            hints::FormatKeyW("IDS_HINT_SPELL_TIGGER_TIME", seconds, GetHUDString("IDS_TIME_SECOND")),
                            kWhite);
            break;
        }
        default:
            break;
    }
}

// Fills the general placeholders first, then for spell type 8 the place the player has recorded.
std::string Description(const SpellTemplate& spell, const PlayerRecord* player) {
    std::string text = hints::ReplaceSpellPlaceholders(spell.description, spell);
    if (spell.spellType == 8) {
        const std::size_t at = text.find("#PLACE#");
        if (at != std::string::npos) {
            const LocationTemplate* place =
                player && Data() ? Data()->GetLocationTemplate(player->Attr(PlayerRecord::kRecordedPlace)) : nullptr;
            // The 7 is the length of "#PLACE#". The first occurrence is replaced; without a
            // player, data table or matching location it is removed, so the raw marker does not
            // show.
            text.replace(at, 7, place ? place->name : std::string());
        }
    }
    return text;
}

// The separator and the next level's lines, when the next level exists and keeps the spell kind.
void AppendNextLevel(std::string& out, const SpellTemplate& spell, int markUnstudied) {
    if (spell.nextLevelId == 0 || !Data()) return;
    const SpellTemplate* next = Data()->GetSpellTemplate(spell.nextLevelId);
    // nextLevelId may lead to a spell of another kind; that is not a higher level of this spell,
    // so nothing is added, not even the separator.
    if (!next || next->spellKind != spell.spellKind) return;
    RichTextBuilder builder;
    builder.AddImageAutoSize(Hint::kSeparatorImage);
    std::string paragraph;
    builder.TakeParagraph(paragraph);
    out += paragraph;
    // AppendSpellLines does not follow nextLevelId itself, so the tooltip shows one further level
    // and not the whole chain.
    AppendSpellLines(out, next, markUnstudied);
}

// The study text of a spell of a profession: how to raise it when learned, how to study it otherwise.
void AppendStudyText(std::string& out, const SpellTemplate& spell) {
    if (spell.profession == 0) return;
    // The 0 selects the study heading instead of the upgrade heading. Both builders may return an
    // empty text, and the tooltip then ends with the lines before.
    out += IsLearned(spell.id) ? BuildSpellLevelUpText(&spell) : BuildSpellUpgradeText(&spell, 0);
}

} // namespace

void AppendKeyLine(std::string& out, const char* key, std::uint32_t colour) {
    AppendTextLineW(out, GetHUDString(key), colour);
}

void AppendKeyIntLine(std::string& out, const char* key, std::int32_t value, std::uint32_t colour) {
    AppendTextLineW(out, hints::FormatKeyW(key, value), colour);
}

void AppendKeyFloatLine(std::string& out, const char* key, double value, std::uint32_t colour) {
    AppendTextLineW(out, hints::FormatKeyW(key, value), colour);
}

// Most lines depend on a field being set and, where a name is needed, on its template being found;
// otherwise they are skipped without leaving a gap. Colours compare with the local player as of
// this call, also when the template is the next level's.
void AppendSpellLines(std::string& out, const SpellTemplate* spell, int markUnstudied) {
    if (!spell) return;
    const PlayerRecord* player = LocalPlayer();
    const std::int32_t kind = spell->spellKind;
    // The two ranges overlap: kinds 6000 to 7999 lose the fractional mana, casting and cool-down
    // lines, and the upper half, 7000 to 7999, also loses the damage type and interrupt lines.
    const bool special = InRange(kind, 6000, 7999);
    const bool make = InRange(kind, 7000, 7999);
    // Red needs a known player below the required level; without a player record it stays white.
    // The item, reputation and nimbus lines reuse this colour.
    const std::uint32_t levelColour =
        spell->requiredLevel > 0 && player && player->Level() < spell->requiredLevel ? kRed : kWhite;

    AppendTextLine(out, spell->name, kWhite, Hint::kNameFontStyle);
    if (markUnstudied && !IsLearned(spell->id)) AppendKeyLine(out, "IDS_HINT_SPELL_UNSTUDIED", kRed);
    if (spell->level > 0) {
        CHUDString numeral;
        FormatChineseNumeral(numeral, spell->level);
        AppendTextLineW(out, numeral + GetHUDString("IDS_HINT_SPELL_LEVEL"), kWhite);
    }
    // The name of the required effect is looked up in the data table, while its colour depends on
    // whether the player carries that effect right now.
    if (spell->poseEffectId > 0 && Data())
        if (const SpellEffectTemplate* pose = Data()->GetSpellEffectTemplate(spell->poseEffectId))
            AppendTextLine(out, hints::FormatKeyA("IDS_HINT_SPELL_POSE_LIMIT", pose->name),
                           PlayerHasEffect(pose->id) ? kWhite : kRed);
    if (spell->profession != 0)
        AppendTextLineW(out, GetHUDString("IDS_HINT_SPELL_RACE") + GetProfessionName(spell->profession), kWhite);
    if (spell->requiredLevel > 0) AppendKeyIntLine(out, "IDS_HINT_SPELL_REQ_LEVEL", spell->requiredLevel, levelColour);
    if (spell->requiredItem != 0 && Data())
        if (const ItemTemplate* item = Data()->GetItemTemplate(spell->requiredItem))
            AppendTextLine(out, hints::FormatKeyA("IDS_HINT_SPELL_REQ_ITEM", item->name, spell->requiredItemCount),
                           levelColour);
    if (spell->reputationId != 0 && Data())
        for (const ReputationTemplate& reputation : Data()->GetReputationTemplateList())
            if (reputation.id == spell->reputationId) {
                // The list is searched for the id and the search stops at the first match, so one
                // line is added at most; an unknown id adds none.
                AppendTextLine(out, hints::FormatKeyA("IDS_HINT_SPELL_REQ_REPUT", reputation.name), levelColour);
                break;
            }
    if (!make)
        AppendKeyLine(out,
                      spell->damageType == 1   ? "IDS_HINT_SPELL_PHY_HURT"
                      : spell->damageType == 2 ? "IDS_HINT_SPELL_MAG_HURT"
                                               : "IDS_HINT_SPELL_NOT_HURT",
                      kWhite);
    if (spell->defaultFlag != 0) AppendKeyLine(out, "IDS_HINT_SPELL_DEFAULT", kGreen);
    // A cost of 1 or more is a flat amount cut to a whole number, so 12.7 shows 12. A smaller cost
    // is a fraction passed on as a percentage: 0.25 becomes 25.0. A cost of 0 also takes the
    // second path and shows 0, except for the special kinds, which get no line.
    if (spell->manaCost >= 1.0f)
        AppendKeyIntLine(out, "IDS_HINT_SPELL_MP", static_cast<std::int32_t>(spell->manaCost), kWhite);
    else if (!special)
        AppendKeyFloatLine(out, "IDS_HINT_SPELL_MPF", static_cast<double>(spell->manaCost * 100.0f), kWhite);
    // The small threshold keeps rounding leftovers near zero from producing a line. Above it the
    // same split applies as for mana: 0.25 becomes "25%" and 3.0 becomes "3".
    if (spell->nimbusCost > 0.0001f) {
        std::wstring amount;
        if (spell->nimbusCost >= 1.0f)
            FormatTextW(amount, L"%d", static_cast<std::int32_t>(spell->nimbusCost));
        else
            FormatTextW(amount, L"%d%%", static_cast<std::int32_t>(spell->nimbusCost * 100.0f));
        AppendTextLineW(out, hints::FormatKeyW("IDS_HINT_SPELL_CONSUME_NIMBUS", amount), levelColour);
    }
    const auto distance = static_cast<std::int32_t>(spell->distance);
    // The test uses the distance without bonus, so 90 gives no line even if a bonus would lift it
    // over 100. The bonus is added before the division by 100, so it also counts when it is
    // smaller than one displayed unit: 1950 raised to 2050 shows 20, not 19.
    if (distance / 100 > 0)
        AppendKeyIntLine(out, "IDS_HINT_SPELL_OP_DIST",
                         static_cast<std::int32_t>(hints::SpellBonus(kind, 9, static_cast<float>(distance))) / 100,
                         kWhite);
    if (!special) {
        AppendTriggerLine(out, *spell, player);
        AppendCooldownLine(out, *spell);
    }
    // The stored rate decides whether the line appears; the number shown includes the bonus, cut
    // to a whole number.
    if (!make && spell->interruptRate > 0)
        AppendKeyIntLine(out, "IDS_HINT_SPELL_INTERRUPT_RATE",
                         static_cast<std::int32_t>(
                             hints::SpellBonus(kind, 13, static_cast<float>(spell->interruptRate))),
                         kWhite);
    AppendTextLine(out, Description(*spell, player), kGold);
}

RichTooltip* ShowSpellHint(const SpellTemplate* spell, int showNextLevel, int markUnstudied) {
    if (!spell) return nullptr;
    std::string body;
    AppendSpellLines(body, spell, markUnstudied);
    // Here the spell may be unlearned, so the next level is added only after asking the spell
    // store. ShowLearnedSpellHint takes its entry as proof and skips that question.
    if (showNextLevel && IsLearned(spell->id)) AppendNextLevel(body, *spell, markUnstudied);
    AppendStudyText(body, *spell);
    return MakeRichTooltip(RichMarkup_Open(1) + body + RichMarkup_Close(1), spell->iconStyle);
}

RichTooltip* ShowLearnedSpellHint(const SpellLevelInfo* entry, int showNextLevel, int markUnstudied) {
    // A null entry, a missing data table and an unknown spell id all end as a null template, so
    // one test covers them before a tooltip is taken from the factory.
    const SpellTemplate* spell = entry && Data() ? Data()->GetSpellTemplate(entry->spellId) : nullptr;
    if (!spell) return nullptr;
    RichTooltip* tooltip = PooledObjectFactory_Instance()->NewRichTooltip();
    if (!tooltip) return nullptr;
    tooltip->Init(200);
    tooltip->SetStyle(CHUDRes_Instance().GetSplitStyle(1010));
    tooltip->SetIcon(spell->iconStyle);
    std::string body;
    AppendSpellLines(body, spell, markUnstudied);
    if (showNextLevel) AppendNextLevel(body, *spell, markUnstudied);
    // The digging time comes from the player's entry, not from the template, which is why
    // ShowSpellHint has no such line. It is added before the study text so that the study text
    // stays last.
    if (IsSpellPositionInTab(6000, spell->spellKind) || IsSpellPositionInTab(8000, spell->spellKind)) {
        std::wstring digging;
        FormatTextW(digging, L"%d", entry->diggingTime);
        AppendTextLineW(body, GetHUDString("IDS_HINT_SPELL_DIGGINGTIME") + digging, kWhite);
    }
    AppendStudyText(body, *spell);
    tooltip->SetContent(RichMarkup_Open(1) + body + RichMarkup_Close(1));
    return tooltip;
}
