// Equipment power and attribute sums over templates, bonus records, stones and suites, and the grades
// of random attributes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/TempFolder.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameDataAll.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "game/items/ItemPower.h"
#include "game/items/RandomAttributes.h"
#include "host/BitMessage.h"

namespace {

// Checks the power functions and the random attribute grades against three small tables written as
// XML into a temporary folder. The fixture loads these tables before each test and frees them
// after it, and puts on equipment by feeding a container message through the data layer, so worn
// items arrive as they would from the server. The tests go from the single sums up to whole items:
// the base power worked out in the first test comes back inside the instance power of the second.
// The expected numbers follow from the rows in SetUp, so changing a row means working them out
// again.
constexpr std::int32_t kSword = 30001, kHelm = 30002, kBoots = 30003, kRing = 30004;
constexpr std::int32_t kAttackStone = 40001, kLifeStone = 40002;
constexpr std::int32_t kEnhancement = 501, kMagicBonus = 601;

class ItemPowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Attribute blocks are read by position, counted from 0: the sword's 50 stands at position
        // 2 and its 1.5 at position 17, and RandomAttributeBase returns these for attributes 0 and
        // 9. The boots have a maxDurability of 0, so they can count as worn at durability 0, while
        // the ring with 50 can't.
        folder_.Write("Data/Item.xds", R"(<?xml version="1.0" encoding="UTF-8"?>
<xds kind="Item">
  <row id="30001" kind="1" subKind="0" physicalAttackMin="100.5" magicAttackMin="10.25" fightValue="300"
       attributeBlock="20,10,50,0,0,0,0,30,0,5,0,0,0,2,0,0,0,1.5,0" suiteId="1" maxDurability="100"
       randomStrength="50"/>
  <row id="30002" kind="1" subKind="1" attributeBlock="15" suiteId="1" maxDurability="100"/>
  <row id="30003" kind="1" subKind="2" suiteId="1" maxDurability="0"/>
  <row id="30004" kind="1" subKind="3" suiteId="1" maxDurability="50"/>
  <row id="30005" kind="1" subKind="18" randomStrength="50"/>
  <row id="40001" kind="9" attributeBlock="0,0,0,0,0,0,0,7" fightBonus="25"/>
  <row id="40002" kind="9" attributeBlock="0,0,40" fightBonus="30"/>
</xds>
)");
        // Keys and values are parallel lists: key 19 gives 8 in row 501 and 4.5 in row 601. Of the
        // two factors only the 0.15 of row 501 enters the sword's base power; the 0.5 of row 601
        // leaves it unchanged.
        folder_.Write("Data/ItemBonus.xds", R"(<?xml version="1.0" encoding="UTF-8"?>
<xds kind="ItemBonus">
  <row id="501" pairKeys="5,19,11" pairValues="12.5,8,3" factor="0.15"/>
  <row id="601" pairKeys="1,19,0" pairValues="33.3,4.5,0" factor="0.5"/>
</xds>
)");
        // The position of an entry sets how many members it needs: the first needs two, the second
        // three.
        folder_.Write("Data/EquipSuite.xds", R"(<?xml version="1.0" encoding="UTF-8"?>
<xds kind="EquipSuite">
  <row id="1" memberItems="30001,30002,30003,30004" bonusKinds="2,40,0" bonusValues="10,50,100"/>
</xds>
)");
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(
                                             folder_.Path(), [] { return host::NewMessageWriter(); }));
        // Starts each test with nothing worn, so that no suite member is counted by accident.
        Equip({});
    }
    void TearDown() override { FreeDataTemplate(); }

    // The equipment container: (template, durability) per slot.
    static void Equip(const std::vector<std::pair<std::int32_t, float>>& items) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(CItemDAO::kEquipment, 32);
        w->PutBits(unsigned(items.size()), 16);
        for (const auto& [id, durability] : items) {
            ItemInstanceRecord item;
            item.templateId = id;
            item.durability = durability;
            datalayer::PayloadCodec::WriteItem(*w, item);
        }
        engine::MessageReader* r = w->ToReader();
        DataLayerApply(datalayer::msg::kItemContainerUpdate, r);
        r->Release();
        w->Release();
    }
    static ItemInstanceRecord Sword() {
        ItemInstanceRecord r;
        r.templateId = kSword;
        r.starBonusId = kEnhancement;
        r.bonusId = kMagicBonus;
        r.gems[0] = kAttackStone;
        r.gems[1] = kLifeStone;
        r.openedSockets = 2;
        // Five of the twelve values are not 0, and that count is the divisor in
        // RandomAttributeMax.
        const float rolled[12] = {12.5f, 3.25f, 0, 4, 0, 0, 0, 1.5f, 0, 9, 0, 0};
        for (int i = 0; i < 12; ++i) r.attributes[i] = rolled[i];
        return r;
    }

    // Destroyed with the fixture, after TearDown has freed the tables read from it.
    TempFolder folder_;
};

TEST_F(ItemPowerTest, SumsOfBonusesStonesAndSuites) {
    const ItemBonusRecord* enhancement = g_pDataTemplate->GetItemBonusTemplate(kEnhancement);
    ASSERT_NE(enhancement, nullptr);
    EXPECT_EQ(BonusPairSum(enhancement, 19), 8.0f);
    EXPECT_EQ(BonusPairSum(nullptr, 19), 0.0f);
    const std::int32_t one[] = {kAttackStone, 0, 0, 0};
    const std::int32_t two[] = {kAttackStone, kLifeStone, 0, 0};
    EXPECT_EQ(StoneAttributeSum(one, 4, 19), 0.0f); // a single stone has no set bonus
    // The two stones' fightBonus values, 25 + 30.
    EXPECT_EQ(StoneAttributeSum(two, 4, 19), 55.0f);
    EXPECT_EQ(StoneAttributeSum(two, 1, 19), 0.0f); // only the entries counted
    EXPECT_EQ(StoneAttributeSum(two, 4, 5), 7.0f);
    EXPECT_EQ(StoneAttributeSum(two, 4, 16), 0.0f); // not an attribute key
    EXPECT_EQ(SuiteBonusKey(11), 32);
    EXPECT_EQ(SuiteBonusKey(16), -1);
    // 300 x (1 + 0.15) + 8 + 4.5
    EXPECT_EQ(ItemBasePower(*g_pDataTemplate->GetItemTemplate(kSword), kEnhancement, kMagicBonus), 357.5f);
    const SuiteTemplate* suite = g_pDataTemplate->GetEquipSuiteTemplate(1);
    EXPECT_EQ(SuiteBonusValue(suite, 5, 1), 0.0f); // only the item itself
    EXPECT_EQ(SuiteBonusValue(suite, 5, 2), 10.0f);
    // An entry answers for its exact count and not for higher ones: with three worn, key 19 finds
    // 50, but key 5, whose entry needs two, finds 0 below.
    EXPECT_EQ(SuiteBonusValue(suite, 19, 3), 50.0f);
    EXPECT_EQ(SuiteBonusValue(suite, 5, 3), 0.0f);
}

TEST_F(ItemPowerTest, PowerOfInstancesAndTemplates) {
    const struct {
        const char* name;
        // The sword under test counts as a member even when it isn't worn, and once when it is.
        // The helm alone therefore makes two, and sword, helm and boots make three.
        std::vector<std::pair<std::int32_t, float>> equipped;
        int stones;
        float attackSpeed;
        std::int64_t power;
    } cases[] = {
        {"two stones", {}, 2, 9, 43624},
        {"one stone: no set bonus, no second stone's life", {}, 1, 9, 37324},
        {"attack speed weighs nothing", {}, 2, 99, 43624},
        {"three worn: the stones' suite bonus", {{kSword, 100}, {kHelm, 10}, {kBoots, 0}}, 2, 9, 48624},
        {"two worn: the attack suite bonus", {{kHelm, 10}}, 2, 9, 43824},
        {"a broken member with durability is not worn", {{kHelm, 10}, {kRing, 0}}, 2, 9, 43824},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Equip(c.equipped);
        ItemInstanceRecord sword = Sword();
        sword.openedSockets = c.stones;
        if (c.stones < 2) sword.gems[1] = 0;
        sword.attributes[9] = c.attackSpeed;
        // Three worn members add 5000 to 43624 and two add 200, from suite values of 50 and 10, so
        // the two kinds of bonus weigh differently.
        EXPECT_EQ(ItemInstancePower(sword), c.power);
    }
    Equip({});
    ItemInstanceRecord unknown = Sword();
    unknown.templateId = 99999;
    EXPECT_EQ(ItemInstancePower(unknown), 0);
    EXPECT_EQ(ItemInstanceBasePower(unknown), 0.0f);
    // The base power of 357.5 plus the 55 of the two stones.
    EXPECT_EQ(ItemInstanceBasePower(Sword()), 412.5f);

    const ItemTemplate* sword = g_pDataTemplate->GetItemTemplate(kSword);
    EXPECT_EQ(ItemPower(sword, nullptr), 31880);
    const std::int32_t stones[] = {kAttackStone, kLifeStone};
    const ItemPowerSources extra{kEnhancement, kMagicBonus, stones, 2};
    EXPECT_EQ(ItemPower(sword, &extra), 44939);
    EXPECT_EQ(ItemPower(nullptr, &extra), 0);
}

TEST_F(ItemPowerTest, RandomAttributeGradesByTheirBands) {
    const ItemTemplate& sword = *g_pDataTemplate->GetItemTemplate(kSword);
    EXPECT_EQ(RandomAttributeBase(sword, 0), 50.0f);
    EXPECT_EQ(RandomAttributeBase(sword, 9), 1.5f);
    EXPECT_EQ(RandomAttributeBase(sword, 12), 0.0f);
    ItemInstanceRecord item = Sword();
    // Five rolled values: ((2 x 50)^1.2 / 5)^(5/6) x 0.9.
    EXPECT_NEAR(RandomAttributeMax(50, item, sword), 23.5379f, 1e-3f);
    // Bands of d = 23.54: 1..7, 8..13, 14..17, 18..21, 22..24.
    const struct {
        // The distance from the base value, taken without its sign: -8 gets grade 2 just as 8
        // does. A distance of 0 or one past the maximum, such as 25, gets grade 0.
        float distance;
        int grade;
    } bands[] = {{0, 0},  {1, 1},  {7.9f, 1}, {8, 2},  {13, 2}, {14, 3}, {17, 3},
                 {18, 4}, {21, 4}, {22, 5},   {24, 5}, {25, 0}, {-8, 2}};
    for (const auto& b : bands) {
        // The value stays above 0 for each distance, so five values remain rolled and the bands
        // don't shift inside the loop.
        item.attributes[0] = 50.0f + b.distance;
        EXPECT_EQ(RandomAttributeGrade(0, item, sword), b.grade) << b.distance;
    }
    item.attributes[3] = 0;
    EXPECT_EQ(RandomAttributeGrade(3, item, sword), 0); // not rolled

    // No rolled value at all: 0, not a division by zero.
    const ItemInstanceRecord bare;
    EXPECT_EQ(RandomAttributeMax(50, bare, sword), 0.0f);
    // An equipment kind outside 0..17.
    EXPECT_EQ(RandomAttributeMax(50, Sword(), *g_pDataTemplate->GetItemTemplate(30005)), 0.0f);
}

} // namespace
