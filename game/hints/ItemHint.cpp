/*
 * Builds the tooltip of an item as a run of paragraphs. SetTemplate names the item and SetSource
 * optionally adds the record of a concrete piece, with its bonuses, sockets and jewels. Build
 * first fills the bonus table and then calls a fixed list of line methods in display order,
 * joining what they return; a method whose line does not apply returns an empty string. Most lines
 * go through the builder inherited from Hint, while nested pieces use a builder of their own.
 * Requirement lines compare the template with the local player and turn red when the player falls
 * short.
 */
#include "game/hints/ItemHint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/common/DialogLinks.h"
#include "datalayer/CBusinessSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CMakeItemSpec.h"
#include "datalayer/CMakeMaterialSpec.h"
#include "datalayer/CPlayerViewSpec.h"
#include "datalayer/CReputationSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/CStallSpec.h"
#include "datalayer/CTitelSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemAttributeRecord.h"
#include "datalayer/PlayerRecord.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "game/items/ItemPower.h"
#include "game/richtext/TooltipConventions.h"
#include "game/screens/TrumpExpHelpers.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDurationText.h"
#include "scene/PlayerMgr.h"
#include "services/formula/FormulaCache.h"
#include "services/system/RecordAccessors.h"

using hints::FormatKeyA;
using hints::FormatKeyW;
using hints::KeyTextA;
using hints::Utf8;

namespace {

// Positions in the template's attribute block.
enum Block {
    // The order is shared with the template's attributeBlock and with kJewelKeys, so a new entry
    // has to go into the same place in all three.
    kPhysicalDefence,
    kMagicalDefence,
    kHpLevel,
    kHpRegen,
    kMpLevel,
    kMpRegen,
    kSpRegen,
    kPhysicalAttackLevel,
    kMagicalAttackLevel,
    kPhysicalHit,
    kMagicalHit,
    kPhysicalDodge,
    kMagicalDodge,
    kPhysicalCritical,
    kMagicalCritical,
    kPhysicalTough,
    kMagicalTough,
    kAttackSpeed,
    kMoveSpeed,
    kBlockSize
};

// A block shorter than expected reads as 0 for its missing positions, which the callers treat as
// an attribute the item does not have.
float BlockValue(const ItemTemplate* t, int i) {
    return i >= 0 && i < static_cast<int>(t->attributeBlock.size()) ? t->attributeBlock[i] : 0.0f;
}

const CDataTemplate* Data() {
    return g_pDataTemplate;
}

// Null also covers the case where no template data is present, so callers need only one test.
const ItemTemplate* FindItem(std::int32_t id) {
    return Data() ? Data()->GetItemTemplate(id) : nullptr;
}

// The loop stops when either string ends, and the last comparison is true only if both ended
// together, so "nul" does not equal "null". The casts are needed because tolower is undefined for
// negative char values.
bool EqualsNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

// Indexed by Block. JewelLine uses each text as a format with one integer.
const char* const kJewelKeys[kBlockSize] = {
    "IDS_HINT_ITEM_JEWEL_PHY_DEF",   "IDS_HINT_ITEM_JEWEL_MAG_DEF",       "IDS_HINT_ITEM_JEWEL_HP_LEVEL",
    "IDS_HINT_ITEM_JEWEL_HP_REGAIN", "IDS_HINT_ITEM_JEWEL_MP_LEVEL",      "IDS_HINT_ITEM_JEWEL_MP_REGAIN",
    "IDS_HINT_ITEM_JEWEL_SP_REGAIN", "IDS_HINT_ITEM_JEWEL_PHY_ATK",       "IDS_HINT_ITEM_JEWEL_MAG_ATK",
    "IDS_HINT_ITEM_JEWEL_PHY_HIT",   "IDS_HINT_ITEM_JEWEL_MAG_HIT",       "IDS_HINT_ITEM_JEWEL_PHY_DODGE",
    "IDS_HINT_ITEM_JEWEL_MAG_DODGE", "IDS_HINT_ITEM_JEWEL_PHY_STRONGHIT", "IDS_HINT_ITEM_JEWEL_MAG_STRONGHIT",
    "IDS_HINT_ITEM_JEWEL_PHY_TOUGH", "IDS_HINT_ITEM_JEWEL_MAG_TOUGH",     "IDS_HINT_ITEM_JEWEL_ATK_SPEED",
    "IDS_HINT_ITEM_JEWEL_MOVE",
};

} // namespace

// Types outside 0 to 80 have no text. JewelEffectText uses the result as a format and takes an
// empty one to mean that there is no effect to show.
std::wstring JewelTypeText(int type) {
    if (type < 0 || type > 80) return std::wstring();
    return GetHUDStringA("IDS_HINT_ITEM_JEWEL_TYPE_" + std::to_string(type));
}

ItemHint::ItemHint() = default;
ItemHint::~ItemHint() = default;

// Null when there is no object manager. The requirement lines then leave themselves out, as there
// is nobody to compare the item with.
const PlayerRecord* ItemHint::LocalPlayer() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

// Gives 0 for a negative level or without template data. FellowUpgradeExpLine subtracts two
// neighbouring rows, so the rows are taken as running totals and not as the cost of one level.
std::int64_t ItemHint::FellowLevelExp(int level) {
    if (level < 0 || !Data()) return 0;
    return GetLevelRowExp(Data()->GetLevelAttributeRow(9, level));
}

// For kind 47 the item id is also the id of a partner template. The partner lines read partner_
// and stay empty while it is null.
void ItemHint::SetTemplate(const ItemTemplate* item) {
    item_ = item;
    if (item && item->kind == 47 && Data()) partner_ = Data()->GetFellowTemplate(item->id);
}

// The bonus record is looked up again with each source, and a null source clears it, so bonuses of
// a piece shown before do not carry over to the next one.
void ItemHint::SetSource(const ItemAttributeRecord* source) {
    source_ = source;
    bonusRecord_ = source && Data() ? Data()->GetItemBonusTemplate(source->bonusId) : nullptr;
}

// Includes the null test of item_, so a method that has passed this check may read item_ directly.
bool ItemHint::IsEquipKind() const {
    return item_ && (item_->kind == 1 || item_->kind == 47);
}

// Stores the bonus and its bracketed text for one attribute. A value of 1 or more is a flat amount
// and a value between 0 and 1 is a share: 25 gives "+25" and 0.05 gives "+5%", each put between
// the two bracket strings.
void ItemHint::SetBonusEntry(AttributeBonusEntry* entries, int attribute, float value) {
    // The attribute number comes from the data and is used as an array index, so one outside the
    // table is ignored.
    if (attribute < 0 || attribute >= kBonusCount) return;
    AttributeBonusEntry& e = entries[attribute];
    e.bonus = value;
    std::wstring number;
    if (value >= 1)
        FormatTextW(number, L"%+2.0f", static_cast<double>(value));
    else if (value > 0)
        FormatTextW(number, L"%+2.0f%%", static_cast<double>(value) * 100.0);
    else
        return;
    e.text = GetHUDString("IDS_HINT_BRACKET1") + number + GetHUDString("IDS_HINT_BRACKET2");
}

// Must run before the attribute lines, which read bonuses_. Other kinds are skipped, since the
// lines that read the table also require IsEquipKind.
void ItemHint::PrepareBonuses() {
    if (!item_ || !IsEquipKind()) return;
    // The reset comes before the test for a record, so that an item without bonuses does not show
    // those of an earlier build.
    for (AttributeBonusEntry& e : bonuses_) e = AttributeBonusEntry();
    if (!bonusRecord_) return;
    // If two pairs name the same attribute, the later bonus value replaces the earlier one; they
    // are not added up.
    for (int i = 0; i < ItemBonusRecord::kPairCount; ++i)
        SetBonusEntry(bonuses_, bonusRecord_->PairKey(i), bonusRecord_->PairValue(i));
}

std::string* ItemHint::GetText(std::string* out) {
    return Build(out);
}

// The short form with only the name and the description. The shared `line` is overwritten by the
// second call, so the name has to be copied into out first.
std::string* ItemHint::BuildSimple(std::string* out) {
    std::string line;
    *out = *NameLine(&line);
    *out += *DescriptionLines(&line);
    return out;
}

std::string* ItemHint::Build(std::string* out) {
    out->clear();
    if (!item_) return out;
    // Kind 64 leaves before PrepareBonuses, because neither of its two lines reads the bonus
    // table.
    if (item_->kind == 64) return BuildSimple(out);
    PrepareBonuses();
    std::string line;
    using Line = std::string* (ItemHint::*)(std::string*);
    // The order of this table is the order of the lines in the tooltip, and a line method shows up
    // only if it is listed here. Each entry must take an output string and return it, possibly
    // empty.
    static const Line kOrder[] = {
        &ItemHint::NameLine,
        &ItemHint::StarLine,
        &ItemHint::KindLine,
        &ItemHint::PowerLine,
        &ItemHint::ExistTimeLine,
        &ItemHint::BindLine,
        &ItemHint::LimitLine,
        &ItemHint::IntonateLine,
        &ItemHint::ProfessionLine,
        &ItemHint::GenderLine,
        &ItemHint::LevelRequirementLine,
        &ItemHint::ReputationRequirementLine,
        &ItemHint::TitleRequirementLine,
        &ItemHint::SpellRequirementLine,
        &ItemHint::EquipKindLine,
        &ItemHint::DurabilityLine,
        &ItemHint::PhysicalAttackLine,
        &ItemHint::MagicalAttackLine,
        &ItemHint::PhysicalDefenceLine,
        &ItemHint::MagicalDefenceLine,
        &ItemHint::MagicItemLine,
        &ItemHint::InlayLines,
        &ItemHint::TaoAddLine,
        &ItemHint::FightLine,
        &ItemHint::HpLevelLine,
        &ItemHint::HpRegenLine,
        &ItemHint::MpLevelLine,
        &ItemHint::MpRegenLine,
        &ItemHint::SpRegenLine,
        &ItemHint::PhysicalAttackLevelLine,
        &ItemHint::MagicalAttackLevelLine,
        &ItemHint::PhysicalHitLine,
        &ItemHint::MagicalHitLine,
        &ItemHint::PhysicalDodgeLine,
        &ItemHint::MagicalDodgeLine,
        &ItemHint::PhysicalCriticalLine,
        &ItemHint::MagicalCriticalLine,
        &ItemHint::AttackSpeedLine,
        &ItemHint::MoveSpeedLine,
        &ItemHint::ImmuneLine,
        &ItemHint::ReputationGainLine,
        &ItemHint::SuiteLines,
        &ItemHint::FellowTotalLevelLine,
        &ItemHint::FellowLevelLine,
        &ItemHint::FellowExpLine,
        &ItemHint::FellowUpgradeExpLine,
        &ItemHint::FellowEnergyLine,
        &ItemHint::FellowStatusLine,
        &ItemHint::FellowMoodLine,
        &ItemHint::FellowStovesLine,
        &ItemHint::FellowEquipSlotsALine,
        &ItemHint::FellowEquipSlotsBLine,
        &ItemHint::FellowEquipSlotsCLine,
        &ItemHint::FellowEquipDefendLine,
        &ItemHint::FellowEquipRefineKeepLine,
        &ItemHint::FellowEquipEnergyUpLine,
        &ItemHint::FellowEquipMoodLowerLine,
        &ItemHint::FellowEquipCropLine,
        &ItemHint::FellowEquipMoodUpLine,
        &ItemHint::UseLine,
        &ItemHint::CooldownLine,
        &ItemHint::AvailableTimeLine,
        &ItemHint::SpeakerTimeLine,
        &ItemHint::GroupStackLine,
        &ItemHint::ItemLevelLine,
        &ItemHint::AppraiseLine,
        &ItemHint::SellPriceLine,
        &ItemHint::TrumpMixAddLine,
        &ItemHint::TrumpMixRangeLowLine,
        &ItemHint::TrumpMixRangeUpLine,
        &ItemHint::DescriptionLines,
        &ItemHint::SpellBookLines,
        &ItemHint::RecipeLines,
        &ItemHint::StallHoldLine,
        &ItemHint::HangUpTimeLine,
        &ItemHint::RemainEnergyLines,
        &ItemHint::ExtraLines,
    };
    // One buffer serves all the methods. Its content is appended to out before the next method
    // overwrites it.
    for (Line op : kOrder) {
        line.clear();
        *out += *(this->*op)(&line);
    }
    return out;
}

// ---- Identity, requirements and equipment ----

std::string* ItemHint::NameLine(std::string* out) {
    out->clear();
    if (!item_) return out;
    std::string name = item_->name;
    // Kind 37 takes a suffix chosen by k2: a name "Silk" with the suffix "Fine" becomes
    // "Silk(Fine)". Without a suffix record the plain name stays.
    if (item_->kind == 37 && Data())
        if (const ItemKindTemplate* suffix = Data()->GetItemNameSuffix(item_->k2))
            FormatTextA(name, "%s(%s)", item_->name, suffix->name);
    // Added to the builder directly, since TextLineA would use the font style of ordinary lines.
    builder.AddText(name, ItemQualityColor(item_->quality), kNameFontStyle);
    builder.TakeParagraph(*out);
    return out;
}

std::string* ItemHint::KindLine(std::string* out) {
    out->clear();
    if (!item_ || !Data()) return out;
    const ItemKindTemplate* kind = Data()->GetItemKindTemplate(item_->kind);
    // A kind that is unknown or has no name gives no line at all, not an empty paragraph.
    if (!kind || kind->name.empty()) return out;
    return TextLineA(out, kind->name, kWhite);
}

// Shown only for kind 1, except subkind 19, so the other equip kind, 47, has no power line.
// Without a source record ItemPower gets a null pointer and rates the template alone.
std::string* ItemHint::PowerLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 1 || item_->subKind == 19) return out;
    ItemPowerSources sources;
    if (source_) {
        sources.bonusIdA = source_->bonusId;
        sources.bonusIdB = source_->magicBonusId;
        sources.stones = source_->jewels;
        // Keeps the count between 0 and 4: a record with -1 opened sockets counts as 0 and one
        // with 6 counts as 4.
        sources.stoneCount = std::min(std::max(source_->openedSockets, 0), 4);
    }
    // The power is cut to a whole number, not rounded, so 99.9 shows as 99.
    const auto power = static_cast<std::int32_t>(ItemPower(item_, source_ ? &sources : nullptr));
    return FormatLine(out, "IDS_HINT_EQUIP_POW", CHUDRes_Instance().GetColor(kColorStylePower), power);
}

// Takes the bind kind as a parameter and does not read item_. Kinds other than 1 and 2 give an
// empty string.
std::string* ItemHint::BindText(std::string* out, int bindKind) {
    out->clear();
    if (bindKind == 1) return KeyLine(out, "IDS_HINT_ITEM_BIND_USE", kGreen);
    if (bindKind == 2) return KeyLine(out, "IDS_HINT_ITEM_BIND_PICK", kGreen);
    return out;
}

std::string* ItemHint::BindLine(std::string* out) {
    out->clear();
    return item_ ? BindText(out, item_->bindKind) : out;
}

// Kind 1 prints stackSize as the limit, while kind 2 is a fixed text without a number. Other kinds
// have no limit line.
std::string* ItemHint::LimitLine(std::string* out) {
    out->clear();
    if (!item_) return out;
    if (item_->limitKind == 1) return KeyIntLine(out, "IDS_HINT_ITEM_NUMLIMT", item_->stackSize, kWhite);
    if (item_->limitKind == 2) return KeyLine(out, "IDS_HINT_ITEM_EQUIP_LIMT", kWhite);
    return out;
}

// Bit n of the mask stands for profession n, and a mask of exactly 1 means that there is no
// restriction. A mask of 6 lists professions 1 and 2, and a player of profession 2 meets it
// because bit 2 is set.
std::string* ItemHint::ProfessionLine(std::string* out) {
    out->clear();
    const PlayerRecord* p = LocalPlayer();
    if (!item_ || item_->professionMask == 1 || !p) return out;
    const std::int32_t mask = item_->professionMask;
    const int own = p->Attr(PlayerRecord::kProfession);
    // A shift by a negative count or by 32 and more is undefined, so the player's profession is
    // checked first. The cast to unsigned keeps a set top bit from being copied down by the shift.
    const bool met = own >= 0 && own < 32 && (static_cast<std::uint32_t>(mask) >> own & 1u) != 0;
    bool first = true;
    for (int n = 1; n <= 30; ++n) {
        if ((static_cast<std::uint32_t>(mask) >> n & 1u) == 0) continue;
        const std::wstring lead = GetHUDString(first ? "IDS_HINT_SPELL_RACE" : "IDS_HINT_COMMA");
        // The first name follows the heading and later ones follow a comma. The colour belongs to
        // the whole list: one matching profession turns every name white.
        builder.AddTextW(lead + GetProfessionName(n), met ? kWhite : kRed, kFontStyle);
        first = false;
    }
    builder.TakeParagraph(*out);
    return out;
}

std::string* ItemHint::GenderLine(std::string* out) {
    out->clear();
    const PlayerRecord* p = LocalPlayer();
    if (!item_ || !p) return out;
    // Only the two lowest bits count. Both set or both clear means that the item suits everyone,
    // so no line is needed.
    const int mask = item_->genderMask & 3;
    if (mask != 1 && mask != 2) return out;
    const bool female = p->Attr(PlayerRecord::kSex) == 2;
    // Compares two yes-or-no answers: a female-only item fits a female player, and a male-only
    // item fits any player whose sex value is not 2.
    const bool met = (mask == 2) == female;
    return KeyLine(out, mask == 1 ? "IDS_HINT_ITEM_MALE" : "IDS_HINT_ITEM_FEMALE", met ? kWhite : kRed);
}

std::string* ItemHint::LevelRequirementLine(std::string* out) {
    out->clear();
    const PlayerRecord* p = LocalPlayer();
    if (!item_ || !p) return out;
    // A maximum of -1 means no upper limit. With a minimum of 0 or less as well, nothing is
    // required and the line is left out.
    const std::int32_t lo = item_->levelMin, hi = item_->levelMax;
    if (hi == -1 && lo <= 0) return out;
    const std::int32_t level = p->Level();
    // Both ends are inclusive. With 30 to 60, level 60 is met and level 61 is not; with 30 and -1,
    // each level from 30 up is met.
    const bool met = level >= lo && (hi == -1 || hi >= level);
    if (hi != -1) return KeyInt2Line(out, "IDS_HINT_ITEM_REQUIRED_LEVEL", lo, hi, met ? kWhite : kRed);
    return KeyIntLine(out, "IDS_HINT_ITEM_REQUIRED_LEVEL1", lo, met ? kWhite : kRed);
}

std::string* ItemHint::ReputationRequirementLine(std::string* out) {
    out->clear();
    if (!item_ || !LocalPlayer() || item_->reputationId <= 0 || !Data()) return out;
    const ReputationTemplate* rep = Data()->GetReputationTemplate(item_->reputationId);
    if (!rep) return out;
    // A player without an entry for this reputation counts as not meeting it. The text names the
    // reputation level that belongs to the required points and does not print the points
    // themselves.
    const ReputationValue* have = g_pRequtationSpec ? g_pRequtationSpec->GetReputation(item_->reputationId) : nullptr;
    const bool met = have && have->value > item_->reputationPoints; // strictly more than required
    return FormatLine(out, "IDS_HINT_SPELL_REQ_REPUT", met ? kWhite : kRed, hints::Wide(rep->name),
                      GetReputationLevelName(rep, item_->reputationPoints));
}

std::string* ItemHint::TitleRequirementLine(std::string* out) {
    out->clear();
    if (!item_ || !LocalPlayer() || item_->titleRequirementA <= 0 || !Data()) return out;
    // The requirement is a pair of numbers, so the title has to be looked up first; its own id is
    // then checked against the titles the player holds.
    const TitleTemplate* title = Data()->GetTitleByRequirement(item_->titleRequirementA, item_->titleRequirementB);
    if (!title) return out;
    const bool met = g_pTitelSpec && g_pTitelSpec->HasTitle(title->id);
    return TextLineA(out, FormatKeyA("IDS_HINT_SPELL_REQ_TITLE", title->name), met ? kWhite : kRed);
}

std::string* ItemHint::SpellRequirementLine(std::string* out) {
    out->clear();
    if (!item_ || !LocalPlayer() || item_->spellRequirementId <= 0 || !Data()) return out;
    // The requirement names a spell and a level, which together select one spell template. That
    // template's own id is what the learned check uses, and its level is written as a Chinese
    // numeral.
    const SpellTemplate* spell = Data()->GetSpellLevelTemplate(item_->spellRequirementId, item_->spellRequirementLevel);
    if (!spell) return out;
    CHUDString numeral;
    FormatChineseNumeral(numeral, spell->level);
    const bool met = g_pSpellSpec && g_pSpellSpec->GetLearnedSpell(spell->id);
    return TextLineA(
        out, FormatKeyA("IDS_HINT_SPELL_REQ_SPELL", spell->name, Utf8(numeral + GetHUDString("IDS_HINT_SPELL_LEVEL"))),
        met ? kWhite : kRed);
}

std::string* ItemHint::EquipKindLine(std::string* out) {
    out->clear();
    if (!IsEquipKind() || !Data()) return out;
    const char* name = Data()->GetItemKindName(item_->subKind);
    return name ? TextLineA(out, name, kWhite) : out;
}

// Prints the maximum from the template, even when a source record is set. Items with a maximum of
// 0 or less have no durability line.
std::string* ItemHint::DurabilityLine(std::string* out) {
    out->clear();
    if (!item_ || item_->maxDurability <= 0) return out;
    return KeyIntLine(out, "IDS_HINT_ITEM_TEMPLATE_FRAY", item_->maxDurability, kWhite);
}

std::string* ItemHint::PhysicalAttackLine(std::string* out) {
    out->clear();
    // Both ends of the range must be at least 1, so an item with only one of them set shows no
    // attack line. MagicalAttackLine follows the same rule.
    if (!IsEquipKind() || item_->physicalAttackMin < 1 || item_->physicalAttackMax < 1) return out;
    return KeyFloat2Line(out, "IDS_HINT_ITEM_PHYSICAL_ATTACK", item_->physicalAttackMin, item_->physicalAttackMax,
                         kWhite);
}

std::string* ItemHint::MagicalAttackLine(std::string* out) {
    out->clear();
    if (!IsEquipKind() || item_->magicAttackMin < 1 || item_->magicAttackMax < 1) return out;
    return KeyFloat2Line(out, "IDS_HINT_ITEM_MAGICAL_ATTACK", item_->magicAttackMin, item_->magicAttackMax, kWhite);
}

// Adds text without taking the paragraph, so that AttributeLine can put the bracketed bonus behind
// it on the same line.
void ItemHint::AppendFloatText(RichTextBuilder& to, const char* key, float value, std::uint32_t color) {
    to.AddTextW(FormatKeyW(key, static_cast<double>(value)), color, kFontStyle);
}

// Shows a template value together with its bonus. The main number already contains the bonus, and
// the bracketed text repeats the bonus part. `entry` indexes bonuses_ without a check, so callers
// must pass a number within the table.
std::string* ItemHint::AttributeLine(std::string* out, float value, const char* intKey, const char* percentKey,
                                     int entry) {
    out->clear();
    const AttributeBonusEntry& e = bonuses_[entry];
    // The template value alone chooses the form. A share such as 0.05 with a bonus of 0.02 prints
    // 7 through the percent text, and it gives no line if the attribute has no percent text.
    if (value > 0 && value < 1) {
        if (!percentKey) return out;
        // The percent form shows hundredths: 0.05 reads 5.
        AppendFloatText(builder, percentKey, (value + e.bonus) * 100.0f, kGreen);
    } else {
        // A template value of 0 still gets a line when there is a bonus: 0 and 20 print 20. The
        // sum is rounded down, so 12 and 3.5 print 15, and a sum of 0 or less prints nothing.
        const float sum = value + e.bonus;
        if (!intKey || sum <= 0) return out;
        AppendFloatText(builder, intKey, std::floor(sum), kGreen);
    }
    if (!e.text.empty()) builder.AddTextW(e.text, kGreen, kFontStyle);
    builder.TakeParagraph(*out);
    return out;
}

std::string* ItemHint::PhysicalDefenceLine(std::string* out) {
    out->clear();
    if (!IsEquipKind()) return out;
    // The last argument is the attribute number under which the bonus record stores this
    // attribute. It is unrelated to the Block position.
    return AttributeLine(out, BlockValue(item_, kPhysicalDefence), "IDS_HINT_ITEM_PHYSICAL_DEF", nullptr, 11);
}

std::string* ItemHint::MagicalDefenceLine(std::string* out) {
    out->clear();
    if (!IsEquipKind()) return out;
    return AttributeLine(out, BlockValue(item_, kMagicalDefence), "IDS_HINT_ITEM_MAGICAL_DEF", nullptr, 12);
}

// Bonus id 0 means none. The record's name is appended to the key text, not formatted into it, so
// a percent sign in the name is harmless here.
std::string* ItemHint::MagicItemLineOf(std::string* out, std::int32_t bonusId) {
    out->clear();
    if (bonusId == 0 || !Data()) return out;
    const ItemBonusRecord* magic = Data()->GetItemBonusTemplate(bonusId);
    if (!magic) return out;
    return TextLineA(out, KeyTextA("IDS_HINT_ITEM_MAGICITEM") + magic->name, kGreen);
}

std::string* ItemHint::MagicItemLine(std::string* out) {
    out->clear();
    // Reads magicBonusId, which is separate from the bonusId that fills the attribute bonuses.
    return source_ ? MagicItemLineOf(out, source_->magicBonusId) : out;
}

// `first` is passed by reference and later handed on to JewelEffectText, so the comma is placed
// correctly between the attribute entries and the effect that follows them.
void ItemHint::AppendListItem(std::wstring& list, const char* key, std::int32_t value, bool& first) {
    if (first)
        first = false;
    else
        list += GetHUDString("IDS_HINT_COMMA");
    list += FormatKeyW(key, value);
}

// The effect is given either in k3 as a whole number or in k4 as tenths. `first` changes only when
// there is text to return.
std::wstring ItemHint::JewelEffectText(const ItemTemplate* jewel, bool& first) {
    const int type = jewel->k2, value = jewel->k3, tenths = jewel->k4;
    // Comparing the two tests rejects both unusable cases at once: neither amount set, and both
    // set.
    if (type < 0 || type > 80 || (value >= 1) == (tenths >= 1)) return std::wstring();
    const std::wstring format = JewelTypeText(type);
    if (format.empty()) return std::wstring();
    std::wstring text;
    // Exactly one amount is at least 1 at this point. The whole number is passed as an integer and
    // the tenths as a double, so a k4 of 25 arrives as 2.5; the type's text must have a matching
    // format.
    if (value > 0)
        FormatTextW(text, format, value);
    else
        FormatTextW(text, format, tenths * 0.1);
    if (!first) text = GetHUDString("IDS_HINT_COMMA") + text;
    first = false;
    return text;
}

std::string* ItemHint::JewelLine(std::string* out, std::int32_t jewelId) {
    out->clear();
    const ItemTemplate* jewel = jewelId != 0 ? FindItem(jewelId) : nullptr;
    if (!jewel) return out;
    std::wstring list;
    bool first = true;
    for (int i = 0; i < kBlockSize; ++i) {
        const float v = BlockValue(jewel, i);
        // Only attributes that are set are listed, and the fraction is cut off when the value
        // becomes an integer.
        if (v != 0) AppendListItem(list, kJewelKeys[i], static_cast<std::int32_t>(v), first);
    }
    list += JewelEffectText(jewel, first);
    // A builder of its own keeps this paragraph apart from whatever the shared one holds. It
    // carries the jewel's icon and then the list in the colour of the jewel's quality.
    RichTextBuilder own;
    own.AddImage(jewel->iconStyle, 16, 16);
    own.AddTextW(list, ItemQualityColor(jewel->quality), kFontStyle);
    own.TakeParagraph(*out);
    return out;
}

// Sockets exist only on a concrete piece, so a source record is required. Each opened socket gives
// a jewel line or a free-socket line, followed by a fixed hint and, for several jewels, their
// combined bonus.
std::string* ItemHint::InlayLines(std::string* out) {
    out->clear();
    if (!item_ || item_->maxSockets <= 0 || !source_) return out;
    float sum = 0;
    int jewels = 0;
    std::string line;
    // Caps the loop at four sockets. A negative count simply runs no pass.
    const int sockets = std::min(source_->openedSockets, 4);
    for (int i = 0; i < sockets; ++i) {
        const std::int32_t id = source_->jewels[i];
        if (id != 0) {
            *out += *JewelLine(&line, id);
            ++jewels;
        } else {
            RichTextBuilder own;
            own.AddImage(kSocketImage, 12, 12);
            own.AddTextW(GetHUDString("IDS_HINT_ITEM_JEWEL_CAN_EMBED"), kGreen, kFontStyle);
            own.TakeParagraph(line);
            *out += line;
        }
        if (const ItemTemplate* jewel = FindItem(id)) sum += static_cast<float>(jewel->fightBonus);
    }
    *out += *KeyLine(&line, "IDS_HINT_ITEM_EQUIP_EMBED_HINT", kGreen);
    // The total is shown only when there is something to add up: jewels of 10 and 15 print 25,
    // while a single jewel gets no total.
    if (sum > 0.001f && jewels > 1) *out += *KeyFloatLine(&line, "IDS_HINT_ITEM_INLAY_TAO_ADD", sum, kYellow);
    return out;
}

std::string* ItemHint::TaoAddLine(std::string* out) {
    out->clear();
    if (!item_ || !bonusRecord_) return out;
    // The piece's extra is the template's fight value scaled by the bonus factor: 120 with a
    // factor of 0.25 gives 30. FightLine shows the unscaled value on its own line.
    const float product = static_cast<float>(item_->fightValue) * bonusRecord_->factor;
    // Written as a negated comparison so that a NaN product is dropped as well.
    if (!(product > 0)) return out;
    return KeyFloatLine(out, "IDS_HINT_ITEM_TAO_ADD", product, kYellow);
}

std::string* ItemHint::FightLine(std::string* out) {
    out->clear();
    if (!IsEquipKind() || item_->fightValue <= 0) return out;
    return KeyIntLine(out, "IDS_HINT_ITEM_EQUIP_FIGHT", item_->fightValue, kGreen);
}

// Each use defines one line method for equip items, and the uses differ only in their data. A null
// percent key means that a template value between 0 and 1 produces no line for that attribute.
#define ZOR_ATTRIBUTE_LINE(Name, block, intKey, percentKey, entry)                      \
    std::string* ItemHint::Name(std::string* out) {                                     \
        out->clear();                                                                   \
        if (!IsEquipKind()) return out;                                                 \
        return AttributeLine(out, BlockValue(item_, block), intKey, percentKey, entry); \
    }

// The Block position and the bonus number are given separately because they follow different
// orders: magical dodge is bonus 14, while the physical critical, which comes later in Block, is
// bonus 9.
ZOR_ATTRIBUTE_LINE(HpLevelLine, kHpLevel, "IDS_HINT_ITEM_EQUIP_HP_LEVEL", "IDS_HINT_ITEM_EQUIP_HP_LEVEL_PST", 1)
ZOR_ATTRIBUTE_LINE(HpRegenLine, kHpRegen, "IDS_HINT_ITEM_EQUIP_HP_REG_SPEED", nullptr, 2)
ZOR_ATTRIBUTE_LINE(MpLevelLine, kMpLevel, "IDS_HINT_ITEM_EQUIP_MP_LEVEL", "IDS_HINT_ITEM_EQUIP_MP_LEVEL_PST", 3)
ZOR_ATTRIBUTE_LINE(MpRegenLine, kMpRegen, "IDS_HINT_ITEM_EQUIP_MP_REG_SPEED", nullptr, 4)
ZOR_ATTRIBUTE_LINE(PhysicalAttackLevelLine, kPhysicalAttackLevel, "IDS_HINT_ITEM_EQUIP_PHY_ATTACK_LEVEL",
                   "IDS_HINT_ITEM_EQUIP_PHY_ATTACK_LEVEL_PST", 5)
ZOR_ATTRIBUTE_LINE(MagicalAttackLevelLine, kMagicalAttackLevel, "IDS_HINT_ITEM_EQUIP_MAG_ATTACK_LEVEL",
                   "IDS_HINT_ITEM_EQUIP_MAG_ATTACK_LEVEL_PST", 6)
ZOR_ATTRIBUTE_LINE(PhysicalHitLine, kPhysicalHit, "IDS_HINT_ITEM_EQUIP_PHY_HIT_LEVEL", nullptr, 7)
ZOR_ATTRIBUTE_LINE(MagicalHitLine, kMagicalHit, "IDS_HINT_ITEM_EQUIP_MAG_HIT_LEVEL", nullptr, 8)
ZOR_ATTRIBUTE_LINE(MagicalDodgeLine, kMagicalDodge, "IDS_HINT_ITEM_EQUIP_MAG_DODGE_LEVEL", nullptr, 14)
ZOR_ATTRIBUTE_LINE(PhysicalCriticalLine, kPhysicalCritical, "IDS_HINT_ITEM_EQUIP_PHY_BIGHIT_LEVEL", nullptr, 9)
ZOR_ATTRIBUTE_LINE(MagicalCriticalLine, kMagicalCritical, "IDS_HINT_ITEM_EQUIP_MAG_BIGHIT_LEVEL", nullptr, 10)
ZOR_ATTRIBUTE_LINE(AttackSpeedLine, kAttackSpeed, "IDS_HINT_ITEM_EQUIP_ATTACK_SPEED_LEVEL", nullptr, 15)
ZOR_ATTRIBUTE_LINE(PhysicalToughLine, kPhysicalTough, "IDS_HINT_ITEM_EQUIP_PHY_TOUGH_LEVEL", nullptr, 20)
ZOR_ATTRIBUTE_LINE(MagicalToughLine, kMagicalTough, "IDS_HINT_ITEM_EQUIP_MAG_TOUGH_LEVEL", nullptr, 20)
ZOR_ATTRIBUTE_LINE(MoveSpeedLine, kMoveSpeed, "IDS_HINT_ITEM_EQUIP_INC_MOVE_SPEED",
                   "IDS_HINT_ITEM_EQUIP_INC_MOVE_SPEED_PST", 16)
#undef ZOR_ATTRIBUTE_LINE

std::string* ItemHint::SpRegenLine(std::string* out) {
    out->clear();
    if (!IsEquipKind()) return out;
    const float v = BlockValue(item_, kSpRegen);
    // This line takes no bonus from the table. Values below 1 would print as 0 after the cut to an
    // integer, so they are left out.
    if (v < 1) return out;
    return FormatLine(out, "IDS_HINT_ITEM_EQUIP_SP_REG_SPEED", kGreen, static_cast<std::int32_t>(v));
}

std::string* ItemHint::PhysicalDodgeLine(std::string* out) {
    out->clear();
    if (!IsEquipKind()) return out;
    const float v = BlockValue(item_, kPhysicalDodge);
    if (v >= 1) return KeyFloatLine(out, "IDS_HINT_ITEM_EQUIP_PHY_DODGE_LEVEL", v, kGreen);
    return AttributeLine(out, v, "IDS_HINT_ITEM_EQUIP_PHY_DODGE_LEVEL", nullptr, 13);
}

std::string* ItemHint::ImmuneLine(std::string* out) {
    out->clear();
    // Requiring at least 1 also rules out a negative mask, so the shifts below work on a positive
    // number.
    if (!IsEquipKind() || item_->immunityMask < 1) return out;
    std::wstring list;
    for (int i = 0; i <= 30; ++i) {
        if ((item_->immunityMask >> i & 1) == 0) continue;
        if (!list.empty()) list += GetHUDString("IDS_HINT_COMMA");
        // Each immunity is named by the value of its bit and not by its position: a mask of 5 has
        // bits 0 and 2 set and lists 1 and 4.
        list += GetHUDString("IDS_HINT_ITEM_IMMUNE_TYPE") + std::to_wstring(1L << i);
    }
    return FormatLine(out, "IDS_HINT_ITEM_EQUIP_INC_IMMUNE", kGreen, list);
}

// k4 is the amount and k3 the reputation it goes to. With k3 at 0 the general text is used, which
// names no reputation.
std::string* ItemHint::ReputationGainLine(std::string* out) {
    out->clear();
    if (!IsEquipKind() || item_->k4 == 0) return out;
    if (item_->k3 == 0) return KeyIntLine(out, "IDS_HINT_ITEM_EQUIP_INC_REPUT", item_->k4, kGreen);
    const ReputationTemplate* rep = Data() ? Data()->GetReputationTemplate(item_->k3) : nullptr;
    return FormatLine(out, "IDS_HINT_ITEM_EQUIP_INC_REPUT_SPEC", kGreen, hints::Wide(rep ? rep->name : ""), item_->k4);
}

// Lists the set's name with the count of worn pieces, then its members, then its bonuses. Worn
// members are white and the others grey.
std::string* ItemHint::SuiteLines(std::string* out) {
    out->clear();
    if (!item_ || item_->suiteId == 0 || !Data()) return out;
    const SuiteTemplate* suite = Data()->GetEquipSuiteTemplate(item_->suiteId);
    if (!suite) return out;
    int owned = 0, members = 0;
    // Member lines are collected apart because the heading goes above them but needs the counts
    // that are final only after the loop.
    std::string memberLines, line;
    for (int i = 0; i < SuiteTemplate::kMemberCount; ++i) {
        const std::int32_t id = GetSuiteMemberItem(suite, i);
        if (id <= 0) continue;
        // A member counts toward the size of the set even if its template cannot be found; it then
        // has no line of its own.
        ++members;
        const ItemTemplate* member = FindItem(id);
        if (!member) continue;
        const ItemInstanceRecord* piece = nullptr;
        // When the tooltip belongs to another player's view, the pieces are looked up in that
        // player's items and not in the local player's equipment. Looking in the wrong place would
        // colour the list by the wrong person's gear.
        if (viewedPlayer_)
            piece = g_pPlayerViewSpec ? g_pPlayerViewSpec->GetViewedItem(id) : nullptr;
        else
            piece = g_pItemDAO ? g_pItemDAO->FindItemByTemplate(CItemDAO::kEquipment, id, CItemDAO::kAny) : nullptr;
        // A piece worn down to durability 0 does not count for the set. Items without a maximum
        // durability cannot wear out, so for them being equipped is enough.
        const bool worn = piece && (member->maxDurability <= 0 || piece->durability > 0);
        if (worn) ++owned;
        memberLines += *TextLineA(&line, member->name, worn ? kWhite : kGrey);
    }
    *out = *TextLineA(&line, FormatKeyA("IDS_HINT_ITEM_EQUIP_SUITE_NAME_FMT", suite->name, owned, members), kGold);
    *out += memberLines;
    // Bonus i needs i + 1 pieces, as a single piece makes no set. With three pieces worn, bonuses
    // 1 and 2 are violet and the third, which needs four, is white.
    for (int i = 1; i <= SuiteTemplate::kBonusCount; ++i) {
        const char* text = GetSuiteBonusText(suite, i);
        // The data may hold the word "null" in place of a missing text, so it is treated like an
        // empty one.
        if (!text || !*text || EqualsNoCase(text, "null")) continue;
        *out += *TextLineA(&line, FormatKeyA("IDS_HINT_ITEM_EQUIP_SUITE_DESC_FMT", i + 1, text),
                           owned >= i + 1 ? kViolet : kWhite);
    }
    return out;
}

// ---- Partner, use, time, price and special kinds ----

#define ZOR_PARTNER_EQUIP_LINE(Name, key, field)                                      \
    std::string* ItemHint::Name(std::string* out) {                                   \
        out->clear();                                                                 \
        if (!item_ || item_->kind != 51) return out;                                  \
        return KeyIntLine(out, key, static_cast<std::int32_t>(item_->field), kWhite); \
    }

// Items of kind 51 keep these values in the attack fields and, for the two methods below, in the
// first two block positions. The ordinary attack and defence lines do not show them a second time,
// because IsEquipKind is false for this kind.
ZOR_PARTNER_EQUIP_LINE(FellowEquipDefendLine, "IDS_HINT_FELLOW_EQUIP_DEFEND", physicalAttackMin)
ZOR_PARTNER_EQUIP_LINE(FellowEquipRefineKeepLine, "IDS_HINT_FELLOW_EQUIP_REFINEKEEP", physicalAttackMax)
ZOR_PARTNER_EQUIP_LINE(FellowEquipEnergyUpLine, "IDS_HINT_FELLOW_EQUIP_ENERGYUP", magicAttackMin)
ZOR_PARTNER_EQUIP_LINE(FellowEquipMoodLowerLine, "IDS_HINT_FELLOW_EQUIP_MOODLOWER", magicAttackMax)
#undef ZOR_PARTNER_EQUIP_LINE

std::string* ItemHint::FellowEquipCropLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 51) return out;
    return KeyIntLine(out, "IDS_HINT_FELLOW_EQUIP_CROP", static_cast<std::int32_t>(BlockValue(item_, kPhysicalDefence)),
                      kWhite);
}

std::string* ItemHint::FellowEquipMoodUpLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 51) return out;
    const auto value = static_cast<std::int32_t>(BlockValue(item_, kMagicalDefence));
    // A value of 0 is left out here, while the other kind 51 lines print their 0.
    return value != 0 ? KeyIntLine(out, "IDS_HINT_FELLOW_EQUIP_MOODUP", value, kWhite) : out;
}

std::string* ItemHint::FellowTotalLevelLine(std::string* out) {
    out->clear();
    return partner_ ? KeyIntLine(out, "IDS_HINT_FELLOW_TOTELEVEL", partner_->level, kWhite) : out;
}

std::string* ItemHint::FellowLevelLine(std::string* out) {
    out->clear();
    return partner_ ? KeyIntLine(out, "IDS_HINT_FELLOW_LEVEL", partner_->level, kWhite) : out;
}

std::string* ItemHint::FellowExpLine(std::string* out) {
    out->clear();
    if (!partner_) return out;
    // The experience at which the partner's level begins is stored in the row of the level below.
    // Level 0 has no row below it and starts at 0.
    const std::int64_t exp = partner_->level == 0 ? 0 : FellowLevelExp(partner_->level - 1);
    return KeyIntLine(out, "IDS_HINT_FELLOW_EXP", exp, kWhite);
}

std::string* ItemHint::FellowUpgradeExpLine(std::string* out) {
    out->clear();
    if (!partner_) return out;
    // The cost of the next level is the difference of two running totals: with 300 in row 4 and
    // 500 in row 5, a partner of level 5 needs 200.
    const std::int64_t below = partner_->level == 0 ? 0 : FellowLevelExp(partner_->level - 1);
    return KeyIntLine(out, "IDS_HINT_FELLOW_UPGRADEEXP", FellowLevelExp(partner_->level) - below, kWhite);
}

std::string* ItemHint::FellowEnergyLine(std::string* out) {
    out->clear();
    return partner_ ? KeyIntLine(out, "IDS_HINT_FELLOW_ENERGY", partner_->energy, kWhite) : out;
}

std::string* ItemHint::FellowStatusLine(std::string* out) {
    out->clear();
    if (!partner_) return out;
    const NameDescRecord* status = Data() ? Data()->GetFellowStatusName(partner_->status) : nullptr;
    return TextLineA(out, status ? FormatKeyA("IDS_HINT_FELLOW_STATUS", status->name) : std::string(), kWhite);
}

std::string* ItemHint::FellowMoodLine(std::string* out) {
    out->clear();
    if (!partner_) return out;
    // The mood value is used twice: to find the name of the mood and as the number printed beside
    // it.
    const NameDescRecord* mood = Data() ? Data()->GetFellowMoodName(partner_->mood) : nullptr;
    return TextLineA(out, mood ? FormatKeyA("IDS_HINT_FELLOW_MOOD", mood->name, partner_->mood) : std::string(),
                     kWhite);
}

std::string* ItemHint::FellowStovesLine(std::string* out) {
    out->clear();
    return partner_ ? KeyInt2Line(out, "IDS_HINT_FELLOW_STOVES", partner_->stoves, partner_->maxStoves, kWhite) : out;
}

std::string* ItemHint::FellowEquipSlotsALine(std::string* out) {
    out->clear();
    return partner_ ? KeyInt2Line(out, "IDS_HINT_FELLOW_EQUIPASLOTS", partner_->slotsA, partner_->maxSlotsA, kWhite)
                    : out;
}

std::string* ItemHint::FellowEquipSlotsBLine(std::string* out) {
    out->clear();
    return partner_ ? KeyInt2Line(out, "IDS_HINT_FELLOW_EQUIPBSLOTS", partner_->slotsB, partner_->maxSlotsB, kWhite)
                    : out;
}

std::string* ItemHint::FellowEquipSlotsCLine(std::string* out) {
    out->clear();
    return partner_ ? KeyInt2Line(out, "IDS_HINT_FELLOW_EQUIPCSLOTS", partner_->slotsC, partner_->maxSlotsC, kWhite)
                    : out;
}

std::string* ItemHint::IntonateLine(std::string* out) {
    out->clear();
    if (!item_ || item_->chantTimeMs == 0) return out;
    const std::int32_t ms = item_->chantTimeMs;
    // From one second up the time is cut to whole seconds, so 1500 ms reads as 1 second. Shorter
    // times would be cut to 0, so they use a text that takes the fraction: 500 ms is passed as
    // 0.5.
    if (ms >= 1000) {
        const auto seconds = static_cast<std::int64_t>(ms * 0.001);
        return FormatLine(out, "IDS_HINT_ITEM_INTONATE", kWhite, FormatDurationLargest(seconds, 10));
    }
    return FormatLine(out, "IDS_HINT_ITEM_INTONATE_MSEL", kWhite, ms * 0.001);
}

// Relies on UseLine having checked item_. Only one recovery is described: k1, the health amount,
// comes first, and k2, the mana amount, is looked at only when k1 is below 1.
std::string* ItemHint::RecoverUseLine(std::string* out) {
    out->clear();
    const auto amountText = [](std::int32_t v) {
        std::wstring t;
        // An amount of exactly 1 means the whole bar and prints as 100%, while larger amounts are
        // plain points. These fields are integers, so no other share can be given.
        if (v > 1)
            FormatTextW(t, L"%d", v);
        else if (v == 1)
            FormatTextW(t, L"%2.0f%%", 100.0);
        return t;
    };
    const char* recoverKey = nullptr;
    std::wstring amount;
    if (item_->k1 >= 1) {
        recoverKey = "IDS_HINT_ITEM_RECOVER_HP";
        amount = amountText(item_->k1);
    } else if (item_->k2 >= 1) {
        recoverKey = "IDS_HINT_ITEM_RECOVER_MP";
        amount = amountText(item_->k2);
    } else {
        return out;
    }
    const std::int32_t duration = item_->recoverDurationMs;
    std::wstring text;
    // Duration 0 is an immediate effect. A positive one names the interval and the total time,
    // both in whole seconds after integer division, so 2500 ms reads as 2 seconds.
    if (duration == 0) {
        text = GetHUDString("IDS_HINT_ITEM_USE") + GetHUDString("IDS_HINT_ITEM_USE_IMMEDIATE") +
               GetHUDString(recoverKey) + amount;
    } else if (duration > 0) {
        text = GetHUDString("IDS_HINT_ITEM_USE") +
               FormatKeyW("IDS_HINT_ITEM_USE_INTERVAL", FormatDurationLargest(item_->recoverIntervalMs / 1000, 10)) +
               GetHUDString(recoverKey) + amount +
               FormatKeyW("IDS_HINT_ITEM_USE_PERSIST", FormatDurationLargest(duration / 1000, 10));
    }
    return TextLine(out, text, kGreen);
}

// Relies on UseLine having checked item_. k1 and k2 are the amounts themselves, unless
// energyFormulaFlag is set; then they are the first ids of formulas that depend on the player's
// level.
std::string* ItemHint::EnergyUseLines(std::string* out) {
    out->clear();
    std::int32_t hp = item_->k1, mp = item_->k2;
    if (item_->energyFormulaFlag > 0.001f) {
        const PlayerRecord* p = LocalPlayer();
        // Ten levels share one formula. At level 47 the band is 4, so a k1 of 200 selects formula
        // 204. Without a player the band is 0.
        const std::int32_t band = p ? p->Level() / 10 : 0;
        FormulaCache* cache = FormulaCache::Instance();
        if (cache && item_->k1 != 0)
            if (Formula* f = cache->GetFormula(band + item_->k1)) hp = static_cast<std::int32_t>(f->Evaluate());
        if (cache && item_->k2 != 0)
            if (Formula* f = cache->GetFormula(band + item_->k2)) mp = static_cast<std::int32_t>(f->Evaluate());
    }
    std::string line;
    if (hp != 0) *out += *KeyIntLine(&line, "IDS_HINT_ITEM_USE_ENERGY_HP", hp, kGreen);
    if (mp != 0) *out += *KeyIntLine(&line, "IDS_HINT_ITEM_USE_ENERGY_MP", mp, kGreen);
    return out;
}

std::string* ItemHint::UseLine(std::string* out) {
    out->clear();
    if (!item_) return out;
    // Kinds 2 and 60 are handled by helpers that read item_ without testing it, so the check above
    // has to stay in front of this switch.
    switch (item_->kind) {
        case 2:
            return RecoverUseLine(out);
        case 60:
            return EnergyUseLines(out);
        case 5: {
            const SpellTemplate* spell = Data() ? Data()->GetSpellTemplate(item_->bookSpellId) : nullptr;
            return spell ? TextLineA(out, FormatKeyA("IDS_HINT_ITEM_OBTAIN_SPELL", spell->name), kGreen) : out;
        }
        case 12:
        case 30:
        case 31:
        case 33:
        case 35:
            return KeyLine(out, "IDS_HINT_ITEM_RIGHTCLICK", kGreen);
        default:
            return out;
    }
}

std::string* ItemHint::CooldownLine(std::string* out) {
    out->clear();
    if (!item_ || item_->cooldownMs <= 0) return out;
    // The item's full cooldown, which is shown in either case and is also handed to the timer.
    const std::string text =
        Utf8(GetHUDString("IDS_HINT_ITEM_COOLTIME") + FormatDurationLargest(item_->cooldownMs / 1000, 10));
    float total = 0, elapsed = 0;
    if (g_pItemDAO && g_pItemDAO->GetItemCooldown(total, elapsed, item_->id)) {
        // The time left, cut to whole seconds: 30 in total with 12.5 gone starts the timer at 17.
        // It is worked out when the text is built, so the timer element has to count on from
        // there.
        const auto seconds = static_cast<int>(total - elapsed);
        builder.AddTimer(seconds, kGreen, KeyTextA("IDS_HINT_ITEM_COOLTIME_FMT"), text, kFontStyle, -1, 2);
    } else {
        builder.AddText(text, kGreen, kFontStyle);
    }
    builder.TakeParagraph(*out);
    return out;
}

std::string* ItemHint::ExistTimeLine(std::string* out) {
    out->clear();
    if (!item_ || item_->lifetime <= 0) return out;
    // The lifetime is passed on undivided, unlike the cooldown and chant times, which are in
    // milliseconds and are converted first.
    return FormatLine(out, "IDS_HINT_ITEM_EXIST_TIME", kGold, FormatDurationLargest(item_->lifetime, 10));
}

std::string* ItemHint::AvailableTimeLine(std::string* out) {
    out->clear();
    // Only -1 means that there is no such time. A value of 0 is still printed.
    if (!item_ || item_->availableTime == -1) return out;
    return KeyIntLine(out, "IDS_HINT_ITEM_AVAILABLE_TIME", item_->availableTime, kWhite);
}

std::string* ItemHint::GroupStackLine(std::string* out) {
    out->clear();
    // A stack size of 1 says nothing worth a line, and spell books, kind 5, never show theirs.
    if (!item_ || item_->stackSize < 2 || item_->kind == 5) return out;
    return KeyIntLine(out, "IDS_HINT_ITEM_GROUP_STACK", item_->stackSize, kWhite);
}

std::string* ItemHint::ItemLevelLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind == 11 || item_->itemLevel <= 0) return out;
    return KeyIntLine(out, "IDS_HINT_ITEM_LEVEL", item_->itemLevel, kYellow);
}

std::string* ItemHint::PriceLine(std::string* out, std::int32_t price, std::int32_t currency) {
    out->clear();
    // A price of 0 or less marks an item that cannot be sold, so a text takes the place of the
    // amount.
    if (price <= 0) return KeyLine(out, "IDS_HINT_ITEM_CANT_SALE", kWhite);
    CHUDString money;
    FormatMoney(money, static_cast<std::int64_t>(price), false, 0);
    // Only the low byte of the currency field selects the currency's name; higher bits are masked
    // off.
    const std::string text = Utf8(money) + GetCurrencyNameAnsi(currency & 0xFF);
    return TextLineA(out, FormatKeyA("IDS_HINT_ITEM_PRICE", text), kWhite);
}

// Unlike PriceLine, this gives a price of 0 no special text and passes the currency on unmasked.
// AppraiseLine calls it only with a cost above 0.
std::string* ItemHint::AppraisePriceLine(std::string* out, std::int32_t price, std::int32_t currency) {
    out->clear();
    CHUDString text;
    FormatCurrency(text, currency, static_cast<std::int64_t>(price), 0);
    return FormatLine(out, "IDS_HINT_ITEM_JUDEG_PRICE", kWhite, text);
}

std::string* ItemHint::BusinessPriceLine(std::string* out) {
    out->clear();
    const std::int32_t base = item_->k1, goods = item_->k2;
    // Stays 0 unless both the sell factor and the market's price record are found. The percentage
    // below is worked out in 64 bits, because a large price times 100 would not fit in 32.
    std::int32_t price = 0;
    if (g_pBusinessSpec) {
        for (const CBusinessSpec::SellFactor& f : g_pBusinessSpec->GetSellFactors()) {
            if (f.goodsId != goods) continue;
            // Each step is cut to a whole number, so merging the two multiplications into one
            // could change the result by a unit.
            const auto p = static_cast<std::int32_t>(static_cast<float>(base) * f.factor);
            auto marketValue = DialogLinks::Get().businessMarketValue;
            const std::int32_t market = marketValue ? marketValue() : 0;
            const BusinessPrice* bp = Data() ? Data()->GetBusinessPrice(market, goods) : nullptr;
            if (bp) price = static_cast<std::int32_t>(static_cast<float>(p) * bp->factor);
            // The first factor for these goods decides, even if no market price was found for
            // them.
            break;
        }
    }
    // Goods without a base price have no percentage to show.
    const std::int32_t percent =
        base > 0 ? static_cast<std::int32_t>(static_cast<std::int64_t>(price) * 100 / base) : 0;
    RichTextBuilder own;
    own.AddText(FormatKeyA("IDS_HINT_BUSINESSITEM_PRICE", price, percent), kWhite, kFontStyle);
    own.TakeParagraph(*out);
    return out;
}

std::string* ItemHint::AppraiseLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 20 || item_->appraisalCost <= 0) return out;
    return AppraisePriceLine(out, item_->appraisalCost, 4);
}

std::string* ItemHint::SellPriceLine(std::string* out) {
    out->clear();
    if (!item_) return out;
    // Trade goods have a price only while the player is in the trade status. Outside it the line
    // is left out, so the text for unsellable items does not appear.
    if (item_->kind == 37) return HasGameStatus(kBusinessTradeStatus) ? BusinessPriceLine(out) : out;
    return PriceLine(out, item_->sellPrice, item_->priceCurrency);
}

std::string* ItemHint::TrumpMixAddLine(std::string* out) {
    out->clear();
    // The three kind 53 lines read k1, k2 and k3. A negative value means not set and gives no
    // line, while 0 is a real value and is printed.
    if (!item_ || item_->kind != 53 || item_->k1 < 0) return out;
    return KeyIntLine(out, "IDS_TRUMP_MIXCOUNT_ADDNUMBER", item_->k1, kWhite);
}

std::string* ItemHint::TrumpMixRangeLowLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 53 || item_->k2 < 0) return out;
    return KeyIntLine(out, "IDS_TRUMP_MIXCOUNT_RANGELOW", item_->k2, kWhite);
}

std::string* ItemHint::TrumpMixRangeUpLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 53 || item_->k3 < 0) return out;
    return KeyIntLine(out, "IDS_TRUMP_MIXCOUNT_RANGEUP", item_->k3, kWhite);
}

std::string* ItemHint::DescriptionLines(std::string* out) {
    out->clear();
    if (!item_ || item_->description.empty()) return out;
    const std::string& d = item_->description;
    std::string line;
    std::size_t start = 0;
    for (;;) {
        // "||" separates paragraphs, so "a||b" gives two. The search may start right at the end of
        // the text when it closes with "||"; the last piece is then empty.
        const std::size_t bar = d.find("||", start);
        *out += *TextLineA(&line, d.substr(start, bar == std::string::npos ? std::string::npos : bar - start), kGold);
        if (bar == std::string::npos) break;
        start = bar + 2;
    }
    return out;
}

// Tells the player whether the book's spell is already learned and, if not, which spell has to
// come first. Nothing is shown when the book is not for the player's profession.
std::string* ItemHint::SpellBookLines(std::string* out) {
    out->clear();
    const PlayerRecord* p = LocalPlayer();
    if (!item_ || item_->kind != 5 || !p) return out;
    const std::int32_t mask = item_->professionMask;
    const int own = p->Attr(PlayerRecord::kProfession);
    // Same mask rule as in ProfessionLine: exactly 1 admits everyone, otherwise the bit of the
    // player's own profession must be set.
    const bool fits = mask == 1 || (own >= 0 && own < 32 && (static_cast<std::uint32_t>(mask) >> own & 1u) != 0);
    if (!fits) return out;
    // An already learned spell ends the text here in red, as the prerequisite no longer matters.
    if (g_pSpellSpec && g_pSpellSpec->GetLearnedSpell(item_->bookSpellId))
        return KeyLine(out, "IDS_HINT_SPELL_STUDIED", kRed);
    // k1 is the id of the spell required first, and 0 means that there is none.
    if (item_->k1 == 0) return KeyLine(out, "IDS_HINT_SPELL_UNSTUDIED", kWhite);
    const SpellTemplate* pre = Data() ? Data()->GetSpellTemplate(item_->k1) : nullptr;
    if (!pre) return out;
    std::string line;
    *out = *KeyLine(&line, "IDS_HINT_SPELL_UNSTUDIED", kWhite);
    const bool learned = g_pSpellSpec && g_pSpellSpec->GetLearnedSpell(item_->k1);
    std::string text;
    // Only a prerequisite with a level above 0 has a numeral to show. Level 0 uses a text that
    // takes the name alone.
    if (pre->level > 0) {
        CHUDString numeral;
        FormatChineseNumeral(numeral, pre->level);
        text =
            FormatKeyA("IDS_HINT_SPELL_PRECONDITION", pre->name, Utf8(numeral + GetHUDString("IDS_HINT_SPELL_LEVEL")));
    } else {
        text = FormatKeyA("IDS_HINT_SPELL_PRECONDITIONZERO", pre->name);
    }
    *out += *TextLineA(&line, text, learned ? kWhite : kRed);
    return out;
}

// Shows whether the recipe is known and then, below a separator, the whole tooltip of the item it
// makes.
std::string* ItemHint::RecipeLines(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 39) return out;
    bool learned = false;
    std::int32_t product = 0;
    // k1 selects one of two recipe tables, each with its own learned check, and k2 is the recipe's
    // id in that table. Any other k1 leaves the recipe unlearned and without a product.
    if (item_->k1 == 0) {
        learned = g_pMakeMaterialSpec && g_pMakeMaterialSpec->IsRecipeLearned(item_->k2);
        const RecipeRecord* r = Data() ? Data()->GetMakeRecipeTemplate(item_->k2) : nullptr;
        product = r ? r->productItemId : 0;
    } else if (item_->k1 == 1) {
        // This table has no separate learned flag to ask here: a product id other than 0 is the
        // sign that the recipe is known.
        learned = g_pMakeItemSpec && g_pMakeItemSpec->GetRecipeProduct(item_->k2) != 0;
        const RecipeRecord* r = Data() ? Data()->GetRecipeTemplate(item_->k2) : nullptr;
        product = r ? r->productItemId : 0;
    }
    std::string line;
    *out = *KeyLine(&line, learned ? "IDS_HINT_ITEM_LEARNED" : "IDS_HINT_ITEM_UNLEARNED", learned ? kRed : kWhite);
    const ItemTemplate* made = FindItem(product);
    if (!made) return out;
    // A product whose tooltip is already being built up the chain (a recipe cycle in the data) is not
    // built again.
    if (made->id == item_->id || std::find(recipeChain_.begin(), recipeChain_.end(), made->id) != recipeChain_.end())
        return out;
    *out += *SeparatorLine(&line);
    // A separate hint object keeps its own template, bonuses and builder, so the outer build is
    // not disturbed. It gets no source, so the product appears without sockets, stars or bonuses.
    ItemHint inner;
    // The chain grows by one item per nesting level. If recipe A makes recipe B and B makes A, the
    // hint for B holds A in its chain and stops there, which ends the recursion.
    inner.recipeChain_ = recipeChain_;
    inner.recipeChain_.push_back(item_->id);
    inner.SetTemplate(made);
    *out += *inner.Build(&line);
    return out;
}

std::string* ItemHint::FellowFeedLines(std::string* out) {
    out->clear();
    // Kind 48 keeps its energy in k2 and its mood in k3. Both lines are shown together, even when
    // a value is 0.
    if (!item_ || item_->kind != 48) return out;
    std::string line;
    *out = *KeyIntLine(&line, "IDS_DLG_FELLOWFEED_PROPERTY_ENERGY", item_->k2, kWhite);
    *out += *KeyIntLine(&line, "IDS_DLG_FELLOWFEED_PROPERTY_MOOD", item_->k3, kWhite);
    return out;
}

std::string* ItemHint::StallHoldLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 40) return out;
    // Red marks a stall that the player already has, so buying the item again would bring nothing
    // new; without stall data the item counts as not held.
    if (g_pStallSpec && g_pStallSpec->GetStallItem(item_->k1))
        return KeyLine(out, "IDS_HINT_ITEM_STALL_HOLD_YES", kRed);
    return KeyLine(out, "IDS_HINT_ITEM_STALL_HOLD_NO", kWhite);
}

std::string* ItemHint::SpeakerTimeLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 54) return out;
    return KeyInt2Line(out, "IDS_CHART_SPEAKER_TIME", item_->k2, item_->k3, kWhite);
}

std::string* ItemHint::HangUpTimeLine(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 58) return out;
    // For this kind k1 is the time left, taken as seconds. Once it is below 1, a fixed text takes
    // the place of the duration.
    if (item_->k1 < 1) return KeyLine(out, "IDS_HINT_ITEM_HANGUP_INVALID", kWhite);
    return FormatLine(out, "IDS_HINT_ITEM_HANGUP_REMAINTIME", kWhite, FormatDurationLargest(item_->k1, 10));
}

std::string* ItemHint::RemainEnergyLines(std::string* out) {
    out->clear();
    if (!item_ || item_->kind != 60) return out;
    std::string line;
    if (item_->k3 != 0) *out += *KeyInt2Line(&line, "IDS_HINT_ITEM_REMAIN_ENERGY_HP", item_->k3, item_->k3, kWhite);
    if (item_->k4 != 0) *out += *KeyInt2Line(&line, "IDS_HINT_ITEM_REMAIN_ENERGY_MP", item_->k4, item_->k4, kWhite);
    return out;
}

// Adds nothing here. It is last in Build's table, so whatever it returns would close the tooltip.
std::string* ItemHint::ExtraLines(std::string* out) {
    out->clear();
    return out;
}

std::string* ItemHint::StarLineOf(std::string* out, int count) {
    out->clear();
    // The count picks one picture for the whole row: up to 3 stars use the first, 4 to 6 the
    // second and more the third. Five stars are therefore five copies of the second picture, not a
    // mix.
    const char* sprite = count <= 3   ? "hud\\Sprite\\ItemLevelSpr\\ItemLevelSpr_1.spr"
                         : count <= 6 ? "hud\\Sprite\\ItemLevelSpr\\ItemLevelSpr_2.spr"
                                      : "hud\\Sprite\\ItemLevelSpr\\ItemLevelSpr_3.spr";
    for (int i = 0; i < count; ++i) builder.AddSprite(sprite);
    builder.TakeParagraph(*out);
    return out;
}

std::string* ItemHint::StarLine(std::string* out) {
    out->clear();
    if (!source_ || !Data()) return out;
    const ItemBonusRecord* bonus = Data()->GetItemBonusTemplate(source_->bonusId);
    // A count of 0 has to stop here, because StarLineOf would still take a paragraph with no
    // picture in it.
    if (!bonus || bonus->starCount <= 0) return out;
    return StarLineOf(out, bonus->starCount);
}
