/*
 * Builds the tooltip of a talisman from its item, its trump record and the trump's template.
 * SetTrump comes first: it stores the record and derives the grade, colour, rate and points that
 * later lines read. Build then calls the line methods in display order and joins their results;
 * many of them are inherited, and the talisman's own replace or add to them. A line method clears
 * its output, returns it empty when its data is missing, and otherwise takes one paragraph from
 * the shared builder. Player level and spirit are read while building, so the red lines reflect
 * that moment.
 */
#include "game/hints/TalismanHint.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/TrumpRecord.h"
#include "game/richtext/TooltipConventions.h"
#include "services/system/LevelTables.h"

using hints::FormatKeyA;

TalismanHint::TalismanHint() = default;
TalismanHint::~TalismanHint() = default;

// Stores the pointer without copying the record, so it must stay valid while the hint is used.
// Null resets trump_ alone; the template and grade values stay as they were, and Build stops
// before reading them.
void TalismanHint::SetTrump(const TrumpRecord* trump) {
    trump_ = trump;
    if (!trump) return;
    trumpTemplate_ = trump->GetTemplate();
    ApplyGrade(GetTrumpGrade(trump));
}

// Colour, rate and points are all derived from the grade and kept beside it. Changing the grade
// elsewhere would leave them out of step with the number of stars.
void TalismanHint::ApplyGrade(int grade) {
    grade_ = grade;
    gradeColor_ = ItemQualityColor(grade);
    gradeRate_ = GetLevelBonusRate(grade);
    gradeAttack_ = GetLevelBonusPoints(grade);
}

std::string* TalismanHint::GetText(std::string* out) {
    return Build(out);
}

std::string* TalismanHint::Build(std::string* out) {
    out->clear();
    // The item, its instance and the trump record are all required; if one is missing the whole
    // text stays empty.
    if (!item_ || !instance_ || !trump_) return out;
    std::string line;
    // The pieces share one string that the next line method clears, so each has to be appended to
    // out before the next call.
    const auto add = [&](std::string* piece) { *out += *piece; };
    add(EquippedLine(&line));
    add(NameLine(&line));
    add(StarLine(&line));
    add(LevelLine(&line));
    add(InstanceStarLine(&line));
    add(RemainTimeLine(&line));
    add(BindLine(&line));
    add(AttackLine(&line));
    add(GeniusLine(&line));
    add(BusinessTicketLine(&line));
    add(LimitLine(&line));
    add(ProfessionLine(&line));
    add(GenderLine(&line));
    add(LevelRequirementLine(&line));
    add(ReputationRequirementLine(&line));
    add(TitleRequirementLine(&line));
    add(SpellRequirementLine(&line));
    add(TypeLine(&line));
    add(MixingLimitLine(&line));
    add(SpiritConsumeLine(&line));
    add(ComposeTimesLine(&line));
    add(RemainComposeTimesLine(&line));
    // Two blocks of five lines, first the aptitudes and then the properties. Index 0 to 4 runs in
    // the same order in both: physical attack, magic attack, physical defence, magic defence, HP.
    for (int i = 0; i < 5; ++i) add(AptitudeLine(&line, i));
    for (int i = 0; i < 5; ++i) add(PropertyLine(&line, i));
    add(SpellLines(&line));
    add(EquipKindLine(&line));
    add(DurabilityLine(&line));
    add(PhysicalAttackLine(&line));
    add(MagicalAttackLine(&line));
    add(PhysicalDefenceLine(&line));
    add(MagicalDefenceLine(&line));
    add(FightLine(&line));
    add(HpLevelLine(&line));
    add(HpRegenLine(&line));
    add(MpLevelLine(&line));
    add(MpRegenLine(&line));
    add(SpRegenLine(&line));
    add(PhysicalAttackLevelLine(&line));
    add(MagicalAttackLevelLine(&line));
    add(PhysicalHitLine(&line));
    add(MagicalHitLine(&line));
    add(PhysicalDodgeLine(&line));
    add(MagicalDodgeLine(&line));
    add(PhysicalCriticalLine(&line));
    add(MagicalCriticalLine(&line));
    add(AttackSpeedLine(&line));
    add(MoveSpeedLine(&line));
    add(ImmuneLine(&line));
    add(ReputationGainLine(&line));
    add(SuiteLines(&line));
    add(UseLine(&line));
    add(CooldownLine(&line));
    add(AvailableTimeLine(&line));
    add(GroupStackLine(&line));
    add(ForgeLine(&line));
    add(ItemLevelLine(&line));
    add(AppraiseLine(&line));
    add(SellPriceLine(&line));
    add(DescriptionLines(&line));
    add(SpellBookLines(&line));
    add(RecipeLines(&line));
    add(ExtraLines(&line));
    return out;
}

std::string* TalismanHint::NameLine(std::string* out) {
    out->clear();
    if (!item_ || !trump_) return out;
    // The name takes the colour of the trump's grade, the same one used for the grade bonuses
    // below.
    builder.AddText(item_->name, gradeColor_, kNameFontStyle);
    builder.TakeParagraph(*out);
    return out;
}

std::string* TalismanHint::StarLine(std::string* out) {
    out->clear();
    // One star per grade: grade 3 adds three sprites, and a grade of 0 or below adds none.
    for (int i = 0; i < grade_; ++i) builder.AddSprite(kStarSprite);
    builder.TakeParagraph(*out);
    return out;
}

std::string* TalismanHint::LevelLine(std::string* out) {
    out->clear();
    const PlayerRecord* p = LocalPlayer();
    if (!trump_ || !p) return out;
    // Red means the local player's level is below the talisman's level; an equal level is enough
    // for white.
    return KeyIntLine(out, "IDS_DLG_PROPERTY_TALISMAN_LEVEL", trump_->level,
                      p->Level() < trump_->level ? kRed : kWhite);
}

std::string* TalismanHint::AttackLine(std::string* out) {
    out->clear();
    if (!trump_) return out;
    builder.AddTextW(GetHUDString("IDS_DLG_PROPERTY_TALISMAN_ATTACK"), kWhite, kFontStyle);
    // Label and value share a paragraph. With grade points, the value, grade and points go into
    // one format in the grade colour; with 0 points a shorter format shows the plain value in
    // white, so no "+0" part is needed.
    if (gradeAttack_ != 0)
        builder.AddTextW(
            hints::FormatKeyW("IDS_DLG_PROPERTY_TALISMAN_ATTACK_VAL", trump_->fightValue, grade_, gradeAttack_),
            gradeColor_, kFontStyle);
    else
        builder.AddTextW(hints::FormatKeyW("IDS_DLG_PROPERTY_TALISMAN_ATTACK_VAL1", trump_->fightValue), kWhite,
                         kFontStyle);
    builder.TakeParagraph(*out);
    return out;
}

std::string* TalismanHint::GeniusLine(std::string* out) {
    out->clear();
    return trump_ ? KeyIntLine(out, "IDS_DLG_PROPERTY_TALISMAN_GENIUS", trump_->savvy, kWhite) : out;
}

std::string* TalismanHint::TypeLine(std::string* out) {
    out->clear();
    if (!trumpTemplate_) return out;
    static const char* const kTypeKeys[5] = {
        "IDS_DLG_PROPERTY_TALISMAN_TYPE_PHYSICAL_ATTACK",
        "IDS_DLG_PROPERTY_TALISMAN_TYPE_MAGIC_ATTACK",
        "IDS_DLG_PROPERTY_TALISMAN_TYPE_PHYSICAL_DEF",
        "IDS_DLG_PROPERTY_TALISMAN_TYPE_MAGIC_DEF",
        "IDS_DLG_PROPERTY_TALISMAN_TYPE_HP",
    };
    // The lowest set bit decides and the rest are ignored: flags of 6 (binary 110) match at bit 1
    // and show the magic attack text. If none of the five lowest bits is set, the line stays
    // empty.
    for (int bit = 0; bit < 5; ++bit)
        if (trumpTemplate_->typeFlags >> bit & 1)
            return FormatLine(out, "IDS_DLG_PROPERTY_TALISMAN_TYPE", kWhite, GetHUDString(kTypeKeys[bit]));
    return out;
}

std::string* TalismanHint::MixingLimitLine(std::string* out) {
    out->clear();
    if (!trumpTemplate_) return out;
    // The kind becomes the end of the key: kind 2 reads "IDS_HINT_TRUMP_MIXLIMIT_2". A new kind
    // therefore needs a string under a matching key, not a change here.
    return TextLine(out, GetHUDStringA("IDS_HINT_TRUMP_MIXLIMIT_" + std::to_string(trumpTemplate_->mixLimitKind)),
                    kWhite);
}

std::string* TalismanHint::SpiritConsumeLine(std::string* out) {
    out->clear();
    const PlayerRecord* p = LocalPlayer();
    if (!trumpTemplate_ || !p || !g_pDataTemplate) return out;
    // The cost depends on the grade alone and comes from the data table. The line turns red when
    // the player's spirit is below it, and without a player record it is left out.
    const std::int32_t cost = g_pDataTemplate->GetTrumpSpiritConsume(grade_);
    return KeyIntLine(out, "IDS_DLG_PROPERTY_TALISMAN_SPIRIT_CONSUME", cost,
                      p->Attr(PlayerRecord::kSpirit) < cost ? kRed : kWhite);
}

std::string* TalismanHint::ComposeTimesLine(std::string* out) {
    out->clear();
    return trump_ ? KeyIntLine(out, "IDS_DLG_PROPERTY_TALISMAN_COMPOSE_TIMES", trump_->composeCount, kWhite) : out;
}

std::string* TalismanHint::RemainComposeTimesLine(std::string* out) {
    out->clear();
    return trump_ ? KeyIntLine(out, "IDS_DLG_PROPERTY_TALISMAN_REMAIN_COMPOSE_TIMES", trump_->composeLeft, kWhite)
                  : out;
}

std::string* TalismanHint::AptitudeLine(std::string* out, int index) {
    out->clear();
    static const char* const kKeys[5] = {
        "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_ATTACK",
        "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_ATTACK",
        "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_DEF",
        "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_DEF",
        "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_HP",
    };
    // The key and the aptitude are picked by the same index, so their orders must match. An index
    // outside 0 to 4 gives an empty line instead of reading past either array.
    if (!trump_ || index < 0 || index > 4) return out;
    return KeyIntLine(out, kKeys[index], trump_->aptitudes[index], kWhite);
}

std::string* TalismanHint::PropertyLine(std::string* out, int index) {
    out->clear();
    if (!trump_ || index < 0 || index > 4) return out;
    static const char* const kKeys[5] = {
        "IDS_DLG_PROPERTY_TALISMAN_PHYSICAL_ATTACK", "IDS_DLG_PROPERTY_TALISMAN_MAGIC_ATTACK",
        "IDS_DLG_PROPERTY_TALISMAN_PHYSICAL_DEF",    "IDS_DLG_PROPERTY_TALISMAN_MAGIC_DEF",
        "IDS_DLG_PROPERTY_TALISMAN_HP_REGAIN",
    };
    // The values are listed in the order of the keys above; moving an entry in one list without
    // the other would put a number under the wrong label.
    const std::int32_t values[5] = {trump_->physicalAttack, trump_->magicAttack, trump_->physicalDefence,
                                    trump_->magicDefence, trump_->hpRegain};
    return ValueLine(out, kKeys[index], values[index], kWhite);
}

std::string* TalismanHint::ValueLine(std::string* out, const char* key, std::int32_t value, std::uint32_t color) {
    out->clear();
    builder.AddTextW(GetHUDString(key), color, kFontStyle);
    // The rate is a fraction shown as a percentage: a value of 40 at a rate of 0.25 passes 40 and
    // 25.0 to the format. The value itself is not raised by the rate here. A rate of 0 or below
    // uses the format without a percentage, in the caller's colour.
    if (gradeRate_ > 0)
        builder.AddTextW(hints::FormatKeyW("IDS_DLG_PROPERTY_TALISMAN_VAL_FMT1", value, gradeRate_ * 100.0),
                         gradeColor_, kFontStyle);
    else
        builder.AddTextW(hints::FormatKeyW("IDS_DLG_PROPERTY_TALISMAN_VAL_FMT2", value), color, kFontStyle);
    builder.TakeParagraph(*out);
    return out;
}

std::string* TalismanHint::SpellLine(std::string* out, const SpellTemplate* spell) {
    out->clear();
    if (!spell) return out;
    // Uses a builder of its own instead of the shared one. Icon, name and level form one
    // paragraph, with the blanks around the name keeping them apart.
    RichTextBuilder own;
    own.AddImageAutoSize(spell->iconStyle);
    own.AddText(" " + spell->name + " ", kWhite, kFontStyle);
    own.AddText(FormatKeyA("IDS_DLG_PROPERTY_TALISMAN_SPELL_LEVEL", spell->level), kWhite, kFontStyle);
    own.TakeParagraph(*out);
    return out;
}

std::string* TalismanHint::SpellLines(std::string* out) {
    out->clear();
    if (!trump_ || !g_pDataTemplate) return out;
    std::string line;
    for (std::int32_t id : trump_->spells)
        if (id != 0) *out += *SpellLine(&line, g_pDataTemplate->GetSpellTemplate(id));
    return out;
}
