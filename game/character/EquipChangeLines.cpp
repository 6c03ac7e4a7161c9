/*
 * Compares two items by reducing each to a Side, running the same formulas on both and keeping the
 * differences that exceed the threshold. A Side gathers the template, bonus and set records once,
 * so the row loop only reads them. Without the data template or the new item's own template, no
 * equipment lines come out. Trumps take a separate path: records are looked up by guid and their
 * whole-number fields subtracted.
 */
#include "game/character/EquipChangeLines.h"

#include <cmath>

#include "datalayer/CDataTemplate.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/TrumpRecord.h"
#include "game/items/ItemPower.h"

namespace {

// A row's school is compared for equality with the player's school; kSchoolBoth is a marker tested
// on its own, not a bit mask.
constexpr int kSchoolPhysical = 1;
constexpr int kSchoolMagic = 2;
constexpr int kSchoolBoth = 255;
constexpr int kGemSlots = 4;

// A row's own value comes from the instance's attribute floats (index >= 0) or from the template under
// the row's attribute id (index -1).
struct Row {
    const char* key;
    int school;
    int instanceIndex;
    int attribute;
};

// Row order is the order of the lines, while instanceIndex follows the attribute array: the
// thirteenth row, IDS_EAT_HPLEVEL, reads attributes[0].
constexpr Row kRows[] = {
    {"IDS_EAT_PHYDEF", kSchoolBoth, -1, itemkey::kPhysicalDefence},
    {"IDS_EAT_MAGDEF", kSchoolBoth, -1, itemkey::kMagicDefence},
    {"IDS_EAT_PHYATKLEVEL", kSchoolPhysical, 1, itemkey::kPhysicalAttack},
    {"IDS_EAT_MAGATKLEVEL", kSchoolMagic, 2, itemkey::kMagicAttack},
    {"IDS_EAT_PHYHITLEVEL", kSchoolPhysical, 3, itemkey::kPhysicalHit},
    {"IDS_EAT_MAGHITLEVEL", kSchoolMagic, 4, itemkey::kMagicHit},
    {"IDS_EAT_PHYDODGELEVEL", kSchoolBoth, 5, itemkey::kPhysicalDodge},
    {"IDS_EAT_MAGDODGELEVEL", kSchoolBoth, 6, itemkey::kMagicDodge},
    {"IDS_EAT_PHYBIGHITLEVEL", kSchoolPhysical, 7, itemkey::kPhysicalCritical},
    {"IDS_EAT_MAGBIGHITLEVEL", kSchoolMagic, 8, itemkey::kMagicCritical},
    {"IDS_EAT_PHYTOUGHLEVEL", kSchoolBoth, 10, itemkey::kPhysicalToughness},
    {"IDS_EAT_MAGTOUGHLEVEL", kSchoolBoth, 11, itemkey::kMagicToughness},
    {"IDS_EAT_HPLEVEL", kSchoolBoth, 0, itemkey::kHpLevel},
    {"IDS_EAT_MPLEVEL", kSchoolBoth, -1, itemkey::kMpLevel},
    {"IDS_EAT_HPREGSPD", kSchoolBoth, -1, itemkey::kHpRegen},
    {"IDS_EAT_MPREGSPD", kSchoolBoth, -1, itemkey::kMpRegen},
    {"IDS_EAT_ATKSPDLEVEL", kSchoolBoth, 9, itemkey::kAttackSpeed},
};

// One side of the comparison: the item, its template and bonus records, its set and the worn pieces.
struct Side {
    const ItemInstanceRecord* item = nullptr;
    const ItemTemplate* t = nullptr;
    const ItemBonusRecord* bonusA = nullptr;
    const ItemBonusRecord* bonusB = nullptr;
    const SuiteTemplate* suite = nullptr;
    int pieces = 0;
};

// The item pointer is set only once its template is found, so a non-null item promises a non-null
// t. RowValue and FightValue rely on that single test.
Side MakeSide(const ItemInstanceRecord* item) {
    Side s;
    if (!item || !g_pDataTemplate) return s;
    s.t = g_pDataTemplate->GetItemTemplate(item->templateId);
    if (!s.t) return s;
    s.item = item;
    s.bonusA = g_pDataTemplate->GetItemBonusTemplate(item->starBonusId);
    s.bonusB = g_pDataTemplate->GetItemBonusTemplate(item->bonusId);
    s.suite = s.t->suiteId != 0 ? g_pDataTemplate->GetEquipSuiteTemplate(s.t->suiteId) : nullptr;
    // The one added stands for the item itself, so 2 counted members make a set of 3 whether or
    // not this item is being worn.
    s.pieces = CountWornSuiteMembers(s.t->suiteId, s.t->id) + 1;
    return s;
}

// Adds four sources under one attribute id: an own value of 10, bonuses of 3 and 2, gems of 4 and
// no set bonus give 19. An empty side gives 0.
float RowValue(const Side& s, const Row& row) {
    if (!s.item) return 0.0f;
    const float own = row.instanceIndex >= 0 ? s.item->attributes[row.instanceIndex]
                                             : TemplateKeyAttribute(*s.t, row.attribute);
    const float bonus = BonusPairSum(s.bonusA, row.attribute) + BonusPairSum(s.bonusB, row.attribute);
    const float gems = StoneAttributeSum(s.item->gems, kGemSlots, row.attribute);
    // A single piece earns no set bonus here; the set is asked only from two pieces up.
    const float set = s.pieces > 1 ? SuiteBonusValue(s.suite, row.attribute, s.pieces) : 0.0f;
    return own + bonus + gems + set;
}

float FightValue(const Side& s) {
    if (!s.item) return 0.0f;
    return GetItemFightValue(s.item) + SuiteBonusValue(s.suite, itemkey::kStoneSetBonus, s.pieces);
}

// The absolute value lets losses through as well: -5 is kept, while 0.0005 is dropped.
void Add(std::vector<EquipChangeLine>& lines, const char* key, float difference) {
    if (std::fabs(difference) > kEquipChangeThreshold) lines.push_back({key, difference});
}

} // namespace

std::vector<EquipChangeLine> ComputeEquipChangeLines(const ItemInstanceRecord* newItem,
                                                     const ItemInstanceRecord* replaced, bool physical) {
    std::vector<EquipChangeLine> lines;
    const Side now = MakeSide(newItem);
    // Only the new item ends the comparison here; a replaced item that is null or has no template
    // goes on as an empty side worth zero.
    if (!now.item) return lines;
    const Side was = MakeSide(replaced);

    // The whole 64-bit powers, their difference taken signed: a weaker item shows as a loss.
    const std::int64_t powerNow = ItemInstancePower(*now.item);
    const std::int64_t powerWas = was.item ? ItemInstancePower(*was.item) : 0;
    // Subtracting before the conversion to float keeps small differences between large powers:
    // 16777217 and 16777216 differ by 1, but as floats both would be 16777216.
    Add(lines, "IDS_PROPC_POW", static_cast<float>(powerNow - powerWas));
    Add(lines, "IDS_PROPC_TAO", FightValue(now) - FightValue(was));
    // Only the minimum attack from the template is compared, and only for the player's own school.
    if (physical)
        Add(lines, "IDS_PROPC_PHYATK", now.t->physicalAttackMin - (was.t ? was.t->physicalAttackMin : 0.0f));
    else
        Add(lines, "IDS_PROPC_MAGATK", now.t->magicAttackMin - (was.t ? was.t->magicAttackMin : 0.0f));

    const int school = physical ? kSchoolPhysical : kSchoolMagic;
    for (const Row& row : kRows) {
        // For a physical player the three magic rows are skipped, so 14 of the 17 rows are
        // compared.
        if (row.school != kSchoolBoth && row.school != school) continue;
        Add(lines, row.key, RowValue(now, row) - RowValue(was, row));
    }
    return lines;
}

std::vector<EquipChangeLine> ComputeTrumpChangeLines(const ItemInstanceRecord* newItem,
                                                     const ItemInstanceRecord* replaced) {
    std::vector<EquipChangeLine> lines;
    if (!newItem || !g_pTrumpSpec) return lines;
    const TrumpRecord* now = g_pTrumpSpec->GetTrump(newItem->guid);
    if (!now) return lines;
    const TrumpRecord* was = replaced ? g_pTrumpSpec->GetTrump(replaced->guid) : nullptr;
    // Stands in for a missing old record with its default values. It must live as long as `was`,
    // which may point to it until the loop ends.
    const TrumpRecord none;
    if (!was) was = &none;
    const struct {
        const char* key;
        std::int32_t TrumpRecord::*field;
    } rows[] = {
        {"IDS_PROPC_TAO", &TrumpRecord::fightValue},
        {"IDS_PROPC_PHYATK", &TrumpRecord::physicalAttack},
        {"IDS_PROPC_MAGATK", &TrumpRecord::magicAttack},
        {"IDS_EAT_PHYDEF", &TrumpRecord::physicalDefence},
        {"IDS_EAT_MAGDEF", &TrumpRecord::magicDefence},
    };
    for (const auto& row : rows) {
        // Widened first because two 32-bit values can lie further apart than 32 bits hold:
        // 2000000000 less -2000000000 is 4000000000. The figures are whole, so the test is against
        // exact zero and not the threshold.
        const std::int64_t difference = std::int64_t(now->*row.field) - std::int64_t(was->*row.field);
        if (difference != 0) lines.push_back({row.key, static_cast<float>(difference)});
    }
    return lines;
}
