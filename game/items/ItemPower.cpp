/*
 * Computes an item's power as a weighted sum of its attributes plus 100 times its floored base
 * power. ItemInstancePower fills PowerInputs from an item record and ItemPower from a bare
 * template; both hand it to Power. There each attribute with a key also gets what the two bonus
 * records, the suite and the stones give for that key. Templates, bonus records and suites come
 * from the global data template, and one that is not found adds nothing.
 */
#include "game/items/ItemPower.h"

#include <algorithm>
#include <cmath>

#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"

namespace {

// Places of the template's attribute block.
enum Block : int {
    kBlockPhysicalDefence = 0,
    kBlockMagicDefence = 1,
    kBlockHpLevel = 2,
    kBlockHpRegen = 3,
    kBlockMpLevel = 4,
    kBlockMpRegen = 5,
    kBlockPhysicalAttack = 7,
    kBlockMagicAttack = 8,
    kBlockPhysicalHit = 9,
    kBlockMagicHit = 10,
    kBlockPhysicalDodge = 11,
    kBlockMagicDodge = 12,
    kBlockPhysicalCritical = 13,
    kBlockMagicCritical = 14,
    kBlockPhysicalToughness = 15,
    kBlockMagicToughness = 16,
    kBlockAttackSpeed = 17,
};

// A place beyond the end of the template's block reads as 0, so a short block is allowed.
float BlockValue(const ItemTemplate& t, int place) {
    return place < int(t.attributeBlock.size()) ? t.attributeBlock[std::size_t(place)] : 0.0f;
}

struct KeyEntry {
    int key;
    int block;      // -1: the stone set bonus (the template's fight bonus)
    int suiteBonus; // suite bonus id
};

// Searched in this order.
constexpr KeyEntry kKeys[] = {
    {11, kBlockPhysicalDefence, 32},
    {12, kBlockMagicDefence, 35},
    {5, kBlockPhysicalAttack, 2},
    {6, kBlockMagicAttack, 3},
    {7, kBlockPhysicalHit, 4},
    {8, kBlockMagicHit, 5},
    {13, kBlockPhysicalDodge, 6},
    {14, kBlockMagicDodge, 7},
    {9, kBlockPhysicalCritical, 8},
    {10, kBlockMagicCritical, 9},
    {20, kBlockPhysicalToughness, 64},
    {21, kBlockMagicToughness, 65},
    {1, kBlockHpLevel, 0},
    {3, kBlockMpLevel, 1},
    {2, kBlockHpRegen, 55},
    {4, kBlockMpRegen, 57},
    {15, kBlockAttackSpeed, 10},
    {19, -1, 40},
};

const KeyEntry* FindKey(int key) {
    for (const KeyEntry& e : kKeys)
        if (e.key == key) return &e;
    return nullptr;
}

// The power weights: {random attribute index or -1, weight, key or -1, template attribute}.
enum Base : int { kPhysicalAttackMin = -2, kMagicAttackMin = -3 };
// Index -1 marks a value taken from the template in each case; 0 to 11 marks one that an item
// record's own rolled value replaces.
struct WeightEntry {
    int randomIndex;
    float weight;
    int key;
    int attribute; // a block place, or kPhysicalAttackMin / kMagicAttackMin
};
// The two attack minimums have key -1, so no bonus is added to them. Attack speed has weight 0 and
// so leaves the power as it is.
constexpr WeightEntry kWeights[] = {
    {-1, 1, -1, kPhysicalAttackMin},    {-1, 1, 11, kBlockPhysicalDefence}, {-1, 1, -1, kMagicAttackMin},
    {-1, 1, 12, kBlockMagicDefence},    {0, 20, 1, kBlockHpLevel},          {1, 20, 5, kBlockPhysicalAttack},
    {2, 20, 6, kBlockMagicAttack},      {3, 20, 7, kBlockPhysicalHit},      {4, 20, 8, kBlockMagicHit},
    {5, 20, 13, kBlockPhysicalDodge},   {6, 20, 14, kBlockMagicDodge},      {7, 20, 9, kBlockPhysicalCritical},
    {8, 20, 10, kBlockMagicCritical},   {9, 0, 15, kBlockAttackSpeed},      {10, 20, 20, kBlockPhysicalToughness},
    {11, 20, 21, kBlockMagicToughness},
};

float WeightAttribute(const ItemTemplate& t, const WeightEntry& e) {
    if (e.attribute == kPhysicalAttackMin) return t.physicalAttackMin;
    if (e.attribute == kMagicAttackMin) return t.magicAttackMin;
    return BlockValue(t, e.attribute);
}

const ItemBonusRecord* BonusRecord(std::int32_t id) {
    return id != -1 && g_pDataTemplate ? g_pDataTemplate->GetItemBonusTemplate(id) : nullptr;
}

const ItemTemplate* Template(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(id) : nullptr;
}

// Bonus, suite and stone part of a key: a + (b + (suite + stones)).
float KeyBonuses(const ItemBonusRecord* a, const ItemBonusRecord* b, const SuiteTemplate* suite, int worn,
                 const std::int32_t* stones, int stoneCount, int key) {
    // Float addition depends on grouping; moving these brackets can change the last digits of the
    // power.
    return BonusPairSum(a, key) +
           (BonusPairSum(b, key) + (SuiteBonusValue(suite, key, worn) + StoneAttributeSum(stones, stoneCount, key)));
}

// The template pointer must be set before Power is called, which dereferences it without a test;
// both callers return 0 first when it is null.
struct PowerInputs {
    const ItemTemplate* t = nullptr;
    std::int32_t bonusIdA = -1;
    std::int32_t bonusIdB = -1;
    const std::int32_t* stones = nullptr;
    int stoneCount = 0;
    const float* randomValues = nullptr; // null: the template's own values
};

std::int64_t Power(const PowerInputs& in) {
    const ItemTemplate& t = *in.t;
    const ItemBonusRecord* a = BonusRecord(in.bonusIdA);
    const ItemBonusRecord* b = BonusRecord(in.bonusIdB);
    const SuiteTemplate* suite = nullptr;
    int worn = 0;
    if (t.suiteId >= 1) {
        suite = g_pDataTemplate ? g_pDataTemplate->GetEquipSuiteTemplate(t.suiteId) : nullptr;
        // The item itself is added to the other worn members, even if it lies in the bag. With two
        // others worn, worn is 3 and SuiteBonusValue reads entry 2.
        worn = CountWornSuiteMembers(t.suiteId, t.id) + 1;
    }

    float sum = 0.0f;
    for (const WeightEntry& e : kWeights) {
        // First pass: the entries without a random index, which are the attack minimums and the
        // two defences, in table order.
        if (e.randomIndex != -1) continue;
        float v = WeightAttribute(t, e);
        if (e.key != -1) v += KeyBonuses(a, b, suite, worn, in.stones, in.stoneCount, e.key);
        sum += v * e.weight;
    }
    // Second pass: the rolled attributes by index, not by table position, so the additions keep
    // their order even if the table's rows are moved.
    for (int i = 0; i < 12; ++i) {
        const WeightEntry* entry = nullptr;
        for (const WeightEntry& e : kWeights)
            if (e.randomIndex == i) {
                entry = &e;
                break;
            }
        if (!entry) continue;
        // A rolled value replaces the template's and is not added to it. A roll of 30 at index 1
        // with bonuses of 5 gives (5 + 30) * 20 = 700.
        const float own = in.randomValues ? in.randomValues[i] : WeightAttribute(t, *entry);
        sum += (KeyBonuses(a, b, suite, worn, in.stones, in.stoneCount, entry->key) + own) * entry->weight;
    }
    const float p = StoneAttributeSum(in.stones, in.stoneCount, itemkey::kStoneSetBonus) +
                    ItemBasePower(t, in.bonusIdA, in.bonusIdB);
    const float s = SuiteBonusValue(suite, itemkey::kStoneSetBonus, worn);
    // Suite bonus and base power are added before rounding down: 0.5 + 12.7 = 13.2 gives 13 * 100
    // = 1300, while flooring each alone would give 1200.
    const float total = sum + std::floor(s + p) * 100.0f;
    // Beyond the 64-bit range (only from absurd data) the power is held at its ends.
    if (!(total > -9.2e18f)) return total != total ? 0 : INT64_MIN;
    if (!(total < 9.2e18f)) return INT64_MAX;
    // Converting NaN or an out-of-range float to an integer is undefined in C++. The negated
    // comparisons above also catch NaN, which fails the first one and returns 0.
    return std::int64_t(total);
}

// The stones an item instance holds in its opened sockets.
int InstanceStoneCount(const ItemInstanceRecord& record) {
    // Bounds the gem entries that are read to 0 to 4, whatever number the record holds.
    return std::clamp(record.openedSockets, 0, 4);
}

} // namespace

float TemplateKeyAttribute(const ItemTemplate& t, int key) {
    const KeyEntry* e = FindKey(key);
    if (!e) return 0.0f;
    // The negative block marks the stone set bonus, which lies in its own template field and not
    // in the block.
    return e->block < 0 ? float(t.fightBonus) : BlockValue(t, e->block);
}

float RandomIndexAttribute(const ItemTemplate& t, int index) {
    for (const WeightEntry& e : kWeights)
        if (e.randomIndex == index) return WeightAttribute(t, e);
    return 0.0f;
}

// Pairs with the same key add up: (5, 10) and (5, 4) give 14 for key 5.
float BonusPairSum(const ItemBonusRecord* bonus, int key) {
    if (!bonus) return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < ItemBonusRecord::kPairCount; ++i)
        if (bonus->PairKey(i) == key) sum += bonus->PairValue(i);
    return sum;
}

float StoneAttributeSum(const std::int32_t* stones, int count, int key) {
    if (!FindKey(key) || !stones) return 0.0f;
    // Stones are counted before summing because the set bonus depends on how many are inlaid: one
    // stone with bonus 3 gives 0, two with 3 and 4 give 7.
    int inlaid = 0;
    for (int i = 0; i < count; ++i)
        if (stones[i] != 0) ++inlaid;
    if (key == itemkey::kStoneSetBonus && inlaid <= 1) return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (stones[i] == 0) continue;
        // A stone with an unknown template has already been counted as inlaid but adds no value.
        if (const ItemTemplate* stone = Template(stones[i])) sum += TemplateKeyAttribute(*stone, key);
    }
    return sum;
}

// None is -1 and not 0, because 0 is a real suite bonus id (key 1).
int SuiteBonusKey(int key) {
    const KeyEntry* e = FindKey(key);
    return e ? e->suiteBonus : -1;
}

int CountWornSuiteMembers(std::int32_t suiteId, std::int32_t ownTemplateId) {
    if (suiteId == 0 || !g_pDataTemplate || !g_pItemDAO) return 0;
    const SuiteTemplate* suite = g_pDataTemplate->GetEquipSuiteTemplate(suiteId);
    if (!suite) return 0;
    int worn = 0;
    for (int i = 0; i < SuiteTemplate::kMemberCount; ++i) {
        const std::int32_t member = suite->MemberItem(i);
        // An unused member entry (0) names no item; it must not match the empty equipment slots.
        if (member == 0 || member == ownTemplateId) continue;
        // The search is by template id, so a member entry counts once at most, however many copies
        // are worn.
        const ItemInstanceRecord* item = g_pItemDAO->FindItemByTemplate(CItemDAO::kEquipment, member, CItemDAO::kAny);
        if (!item) continue;
        const ItemTemplate* t = Template(member);
        // A piece whose template has no durability counts as worn; others need some durability
        // left. With an unknown template the item's own durability decides.
        if ((t && t->maxDurability < 1) || item->durability > 0.0f) ++worn;
    }
    return worn;
}

float SuiteBonusValue(const SuiteTemplate* suite, int key, int worn) {
    if (!suite || worn == 1) return 0.0f;
    const int bonus = SuiteBonusKey(key);
    // Entry n is the bonus of n worn members besides the item itself; entry 0 has none.
    const int entry = worn - 1;
    // Just the entry for this exact number is read; lower entries are not added up. With worn 3
    // and key 5, entry 2 must be of bonus kind 2, else the result is 0.
    if (bonus == -1 || entry < 1 || bonus != suite->BonusKind(entry)) return 0.0f;
    return float(suite->BonusValue(entry));
}

float ItemBasePower(const ItemTemplate& t, std::int32_t bonusIdA, std::int32_t bonusIdB) {
    const ItemBonusRecord* a = BonusRecord(bonusIdA);
    const ItemBonusRecord* b = BonusRecord(bonusIdB);
    // The factor of the first bonus record alone scales the fight value: 200 with factor 0.25
    // gives 250. The second record adds its pairs and nothing else.
    const float base = float(t.fightValue) * (a ? 1.0f + a->factor : 1.0f);
    return BonusPairSum(a, itemkey::kStoneSetBonus) + BonusPairSum(b, itemkey::kStoneSetBonus) + base;
}

float ItemInstanceBasePower(const ItemInstanceRecord& record) {
    const ItemTemplate* t = Template(record.templateId);
    if (!t) return 0.0f;
    // Suite bonuses are left out here; Power adds them on its own. The star bonus takes the first
    // role, whose factor scales the fight value.
    return StoneAttributeSum(record.gems, InstanceStoneCount(record), itemkey::kStoneSetBonus) +
           ItemBasePower(*t, record.starBonusId, record.bonusId);
}

float GetItemFightValue(const ItemInstanceRecord* record) {
    return record ? ItemInstanceBasePower(*record) : 0.0f;
}

std::int64_t ItemInstancePower(const ItemInstanceRecord& record) {
    PowerInputs in;
    in.t = Template(record.templateId);
    if (!in.t) return 0;
    in.bonusIdA = record.starBonusId;
    in.bonusIdB = record.bonusId;
    in.stones = record.gems;
    in.stoneCount = InstanceStoneCount(record);
    in.randomValues = record.attributes;
    return Power(in);
}

std::int64_t ItemPower(const ItemTemplate* t, const ItemPowerSources* extra) {
    if (!t) return 0;
    PowerInputs in;
    in.t = t;
    if (extra) {
        in.bonusIdA = extra->bonusIdA;
        in.bonusIdB = extra->bonusIdB;
        in.stones = extra->stones;
        // A null stone list forces the count to 0, whatever count the caller gave.
        in.stoneCount = extra->stones ? extra->stoneCount : 0;
    }
    return Power(in);
}
