// Equipment power and attribute sums: an item's attribute values from its template, its two bonus
// records, its inlaid stones and its equipment suite, and the power number built from them. Every sum is
// a 32-bit float taken in the order written, so each build gives the same numbers (this folder's power
// sources are compiled without fused multiply-add).
#pragma once

#include <cstdint>

struct ItemBonusRecord;
struct ItemInstanceRecord;
struct ItemTemplate;
struct SuiteTemplate;

// What a tooltip may show with a bare template: its bonus record ids (-1 none) and inlaid stones.
struct ItemPowerSources {
    std::int32_t bonusIdA = -1; // the enhancement record (its factor scales the fight value)
    std::int32_t bonusIdB = -1; // the magic-item record
    const std::int32_t* stones = nullptr;
    int stoneCount = 0;
};

// Attribute keys with a template attribute and a suite bonus id.
namespace itemkey {
constexpr int kHpLevel = 1, kHpRegen = 2, kMpLevel = 3, kMpRegen = 4, kPhysicalAttack = 5, kMagicAttack = 6,
              kPhysicalHit = 7, kMagicHit = 8, kPhysicalCritical = 9, kMagicCritical = 10, kPhysicalDefence = 11,
              kMagicDefence = 12, kPhysicalDodge = 13, kMagicDodge = 14, kAttackSpeed = 15, kStoneSetBonus = 19,
              kPhysicalToughness = 20, kMagicToughness = 21;
}

// The template's value of a key's attribute (key 19: a stone's set bonus value); 0 for other keys.
float TemplateKeyAttribute(const ItemTemplate& t, int key);
// The template value that random attribute index 0..11 rolls on (0 outside).
float RandomIndexAttribute(const ItemTemplate& t, int index);

float BonusPairSum(const ItemBonusRecord* bonus, int key);
// Over the non-zero ids among the first count entries; key 19 only when two or more stones are inlaid.
float StoneAttributeSum(const std::int32_t* stones, int count, int key);
int SuiteBonusKey(int key);
// Members of the suite other than the own template in the equipment container that count as worn.
int CountWornSuiteMembers(std::int32_t suiteId, std::int32_t ownTemplateId);
float SuiteBonusValue(const SuiteTemplate* suite, int key, int worn);
float ItemBasePower(const ItemTemplate& t, std::int32_t bonusIdA, std::int32_t bonusIdB);
float ItemInstanceBasePower(const ItemInstanceRecord& record);
std::int64_t ItemInstancePower(const ItemInstanceRecord& record);
// The item's fight value: the base power of its template, bonus records and stones; 0 for null or an
// unknown template.
float GetItemFightValue(const ItemInstanceRecord* record);
std::int64_t ItemPower(const ItemTemplate* t, const ItemPowerSources* extra);
