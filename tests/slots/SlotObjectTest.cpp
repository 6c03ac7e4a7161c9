// Slot objects: item locations, the factories' icons, counts, marks and grade frames, the tints drawn for
// the state flags, the buff blink and the reference counting shared by slots.
#include <gtest/gtest.h>

#include "SlotFixture.h"
#include "game/slots/BuffSlotObject.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "game/common/PooledObjectFactory.h"
#include "game/slots/ActivitySlotObject.h"
#include "game/slots/FellowSlotObject.h"
#include "game/slots/GangTechnologySlotObject.h"
#include "game/slots/RewardSlotObject.h"
#include "game/slots/SpellSlotObject.h"
#include "datalayer/ActionSlotRecord.h"
#include "datalayer/ActivityProgressRecord.h"
#include "datalayer/BuffInstance.h"
#include "datalayer/FellowInnateEntry.h"
#include "datalayer/GangTechnologyRecord.h"
#include "datalayer/LearnedSpell.h"
#include "datalayer/RewardRecord.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/MallGoodsRecord.h"
#include "datalayer/TrumpRecord.h"
#include "game/items/ItemLocations.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/HUDDrawContext.h"
#include "hudlib/HUDTipItem.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDTextBlock.h"

namespace {

// A suite name of its own over the shared fixture: the TEST_F cases below run with its HUD
// resources, item data and helpers such as Fill, Login and Record.
class SlotObjects : public SlotFixture {};

// Answers the style's first piece itself, not a copy, so the icon checks compare pointers: an
// object passes only if its icon uses the very piece held by the HUD resources. The style must
// exist, since the result is dereferenced without a check.
const CHUDStylePiece* IconOf(int style) {
    return CHUDRes_Instance().GetBGStyle(style)->items[0];
}

std::wstring CountOf(SlotObject* object) {
    return object->GetCountTextBlock() ? object->GetCountTextBlock()->GetText() : L"<none>";
}

// Plain arithmetic on the kind, so it runs without the fixture. The kinds of a shared group answer
// the same places, but only the first of them carries the group size.
TEST(ItemLocations, EquipmentPlacesOfEveryKind) {
    struct Case {
        int kind, count, groupSize, groupStart;
        std::vector<int> places;
    };
    // Kind 10 shares the places of kind 9: count 2, group size 0, group start 9, places 9 and 10.
    // Kinds 12 and 13 join kind 11 in the same way, and 17 joins 16. Numbers outside the table,
    // such as -1 and 40, count as single places equal to themselves.
    const Case cases[] = {
        {0, 1, 1, 0, {0}},         {1, 1, 1, 1, {1}},         {8, 1, 1, 8, {8}},
        {9, 2, 2, 9, {9, 10}},     {10, 2, 0, 9, {9, 10}},    {11, 3, 3, 11, {11, 12, 13}},
        {12, 3, 0, 11, {11, 12, 13}}, {13, 3, 0, 11, {11, 12, 13}}, {14, 1, 1, 14, {14}},
        {15, 1, 1, 15, {15}},      {16, 2, 2, 16, {16, 17}},  {17, 2, 0, 16, {16, 17}},
        {18, 1, 1, 18, {18}},      {-1, 1, 1, -1, {-1}},      {40, 1, 1, 40, {40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(GetEquipSlotCount(c.kind), c.count);
        EXPECT_EQ(GetEquipGroupSize(c.kind), c.groupSize);
        EXPECT_EQ(GetEquipGroupStart(c.kind), c.groupStart);
        std::vector<int> places;
        // Each index within the count is asked in turn: kind 13 with indexes 0, 1 and 2 must give
        // 11, 12 and 13, not places counted from 13.
        for (int i = 0; i < c.count; ++i) places.push_back(GetEquipPlace(c.kind, i));
        EXPECT_EQ(places, c.places);
    }
}

TEST_F(SlotObjects, EquippedItemIsReadFromThePlaceOfTheKind) {
    // The index in this vector is the equipment place. Only places 10 and 12 get an item; the
    // others keep a default record, which must read back as no item.
    std::vector<ItemInstanceRecord> worn(20);
    worn[10] = Item(103);
    worn[12] = Item(104);
    Fill(CItemDAO::kEquipment, worn);
    EXPECT_EQ(GetEquippedItem(9, 0), nullptr);
    ASSERT_NE(GetEquippedItem(9, 1), nullptr);
    // Kind 10 with index 1 reaches place 10, the same place as kind 9 with index 1 above, because
    // both belong to the group that starts at 9.
    EXPECT_EQ(GetEquippedItem(10, 1)->templateId, 103);
    // The group start is 11, so index 1 is place 12, where item 104 lies, and index 2 is the empty
    // place 13.
    EXPECT_EQ(GetEquippedItem(13, 1)->templateId, 104);
    EXPECT_EQ(GetEquippedItem(13, 2), nullptr);
}

TEST_F(SlotObjects, ItemFactoryIconCountMarksAndFrame) {
    struct Case {
        const char* name;
        ItemInstanceRecord item;
        int icon;
        std::wstring count;
        int bind, lock;
        // Null means that the object must have no grade sprite at all, not merely a hidden one.
        const char* frame;
    };
    // The same template as the plain helm row. The bonus id alone moves the expected frame from
    // 3_1 to 3_4, and the locked flag gives the lock mark.
    ItemInstanceRecord starred = Item(102, 1, ItemInstanceRecord::kFlagLocked);
    starred.starBonusId = 701;
    const Case cases[] = {
        {"single potion", Item(100, 1), 3101, L"<none>", 0, 0, "HUD\\Sprite\\Frame_Other.spr"},
        {"two potions", Item(100, 2, ItemInstanceRecord::kFlagBound), 3101, L"2", 1, 0, "HUD\\Sprite\\Frame_Other.spr"},
        {"tickets never count", Item(101, 7), 3102, L"<none>", 0, 0, "HUD\\Sprite\\Frame_Other.spr"},
        {"helm by template", Item(102, 1), 3103, L"<none>", 0, 0, "HUD\\Sprite\\Frame_Equip_3_1.spr"},
        {"helm by bonus star", starred, 3103, L"<none>", 0, 1, "HUD\\Sprite\\Frame_Equip_3_4.spr"},
        {"ring without a frame", Item(103, 1), 3104, L"<none>", 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemSlotObject* object = MakeItemSlotObject(&c.item, ItemSlotObject::kRecord);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetKind(), SlotObject::kItem);
        // Making an object takes no reference. No slot holds it here, so the test must delete it
        // through the factory itself.
        EXPECT_EQ(object->GetRefCount(), 0);
        EXPECT_EQ(object->GetIcon().GetImage(), IconOf(c.icon));
        EXPECT_EQ(CountOf(object), c.count);
        EXPECT_EQ(object->IsCornerMarkShown(), c.bind);
        EXPECT_EQ(object->IsLockMarkShown(), c.lock);
        if (c.frame) {
            ASSERT_NE(object->GetGradeSprite(), nullptr);
            EXPECT_EQ(object->GetGradeSprite()->GetName(), c.frame);
            EXPECT_TRUE(object->GetGradeSprite()->IsVisible());
        } else {
            EXPECT_EQ(object->GetGradeSprite(), nullptr);
        }
        PooledObjectFactory::Delete(object);
    }
    // A missing record and a template id that the data does not know both end in null, so there is
    // nothing to delete afterwards.
    EXPECT_EQ(MakeItemSlotObject(nullptr, 1), nullptr);
    const ItemInstanceRecord unknown = Item(999);
    EXPECT_EQ(MakeItemSlotObject(&unknown, 1), nullptr);
}

TEST_F(SlotObjects, OtherFactoriesAndTheirSourceModes) {
    // Trumps: the avatar item's icon when it has one; the level decides the unusable flag.
    Login(10);
    TrumpRecord trump;
    trump.templateId = 1;
    // Above the player's level of 10, so each of the three looks below must carry the unusable
    // flag.
    trump.level = 20;
    // The key equals the guid of the talisman record. The same key finds the trump in the spec
    // further down.
    trump.itemKey = "T-1";
    trump.aptitudes[0] = 5;
    const ItemInstanceRecord talisman = Item(104, 1, 0, "T-1");
    struct TrumpCase {
        std::int32_t look;
        int icon;
    };
    // Look 105 brings its own icon, 3106; look 106 and look 0 both fall back to 3105.
    for (const TrumpCase& c : {TrumpCase{105, 3106}, TrumpCase{106, 3105}, TrumpCase{0, 3105}}) {
        SCOPED_TRACE(c.look);
        trump.lookId = c.look;
        ItemSlotObject* object = MakeTrumpSlotObject(&talisman, &trump);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetMode(), ItemSlotObject::kTrump);
        EXPECT_EQ(object->GetIcon().GetImage(), IconOf(c.icon));
        EXPECT_EQ(object->GetFlags(), SlotObject::kFlagUnusable);
        PooledObjectFactory::Delete(object);
    }

    // A GUID trump object follows its item when the record is made anew.
    trump.lookId = 0;
    // The spec must know the trump under its key, because the object made by guid is later
    // expected to answer the spec's record, not this local one.
    g_pTrumpSpec->SetTrump(trump);
    Fill(CItemDAO::kBag, {talisman});
    ItemSlotObject* byGuid = MakeTrumpGuidSlotObject(g_pItemDAO->GetItem(CItemDAO::kBag, 0), &trump);
    ASSERT_NE(byGuid, nullptr);
    // The potion now takes index 0 and the talisman moves to index 1. An object that remembered
    // the index would answer the potion, and one that kept the old pointer would miss the new
    // record.
    Fill(CItemDAO::kBag, {Item(100), talisman});
    ASSERT_NE(byGuid->GetItem(), nullptr);
    EXPECT_EQ(byGuid->GetItem(), g_pItemDAO->GetItem(CItemDAO::kBag, 1));
    EXPECT_EQ(byGuid->GetTrump(), g_pTrumpSpec->GetTrump("T-1"));
    PooledObjectFactory::Delete(byGuid);

    // Mall goods show their count as a label only for bundles.
    MallGoodsRecord goods;
    goods.itemTemplateId = 100;
    goods.count = 5;
    // The count stays 5 in both rounds, so only the bundle decides: 1 gives no label, 2 gives one.
    for (int bundle : {1, 2}) {
        goods.bundle = bundle;
        ItemSlotObject* object = MakeTemplateItemSlotObject(&goods);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetMode(), ItemSlotObject::kMallGoods);
        EXPECT_EQ(object->GetLabelTextBlock() != nullptr, bundle > 1);
        PooledObjectFactory::Delete(object);
    }

    // A spell book the player has not learned is unusable.
    const ItemInstanceRecord book = Item(107);
    ItemSlotObject* unlearned = MakeItemSlotObject(&book, ItemSlotObject::kRecord);
    EXPECT_EQ(unlearned->GetFlags(), SlotObject::kFlagUnusable);
    PooledObjectFactory::Delete(unlearned);
    g_pSpellSpec->LearnSpell(9001, 1);
    // A fresh object is made after the spell is learned, so this checks the flags as they are
    // worked out at making, not a change in an object that already exists.
    ItemSlotObject* learned = MakeItemSlotObject(&book, ItemSlotObject::kRecord);
    EXPECT_EQ(learned->GetFlags(), 0u);
    PooledObjectFactory::Delete(learned);
}

TEST_F(SlotObjects, IconsOfTheOtherKinds) {
    RewardRecord itemReward;
    itemReward.rewardKind = 1;
    itemReward.itemTemplateId = 100;
    RewardRecord money;
    money.rewardKind = 3;
    RewardRecord unknownItem;
    unknownItem.rewardKind = 1;
    unknownItem.itemTemplateId = 999;
    ActionSlotRecord action;
    action.iconStyle = 3102;
    GangTechnologyRecord technology;
    technology.iconStyle = 3103;
    FellowInnateEntry innate;
    innate.iconStyle = 3104;
    ActivityProgressRecord activity;
    activity.activityId = 1;
    ActivityProgressRecord unknownActivity;
    unknownActivity.activityId = 77;
    const LearnedSpell unknownSpell{4242, 1};
    struct Case {
        const char* name;
        SlotObject* object;
        int kind;
        int icon; // 0: the maker answers null
    };
    // The makers run while the table is built, so all the objects exist before the first check.
    // The records they are made from are locals declared above and outlive them.
    const Case cases[] = {
        {"item reward", MakeRewardSlotObject(&itemReward), SlotObject::kReward, 3101},
        {"money reward", MakeRewardSlotObject(&money), SlotObject::kReward, 60206},
        {"reward of an unknown item", MakeRewardSlotObject(&unknownItem), 0, 0},
        {"action", MakeActionSlotObject(&action), SlotObject::kReward, 3102},
        {"gang technology", MakeGangTechnologySlotObject(&technology), SlotObject::kGangTechnology, 3103},
        {"partner innate entry", MakeFellowSlotObject(&innate), SlotObject::kFellow, 3104},
        {"activity", MakeActivitySlotObject(&activity), SlotObject::kActivity, 3104},
        {"unknown activity", MakeActivitySlotObject(&unknownActivity), 0, 0},
        {"unknown learned spell", MakeSpellSlotObject(&unknownSpell), 0, 0},
        {"no record", MakeActionSlotObject(nullptr), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.icon) {
            EXPECT_EQ(c.object, nullptr);
            // Leaves before the kind is compared, so the 0 in the kind column of the null rows is
            // only a filler.
            continue;
        }
        ASSERT_NE(c.object, nullptr);
        EXPECT_EQ(c.object->GetKind(), c.kind);
        EXPECT_EQ(c.object->GetIcon().GetImage(), IconOf(c.icon));
        CHUDTipItem* tooltip = c.object->GetTooltip();
        // Tooltip builders: activities, actions, rewards and gang technologies; the innate entry names no
        // innate of the data.
        const bool hasBuilder = c.kind == SlotObject::kActivity || c.kind == SlotObject::kGangTechnology ||
                                std::string(c.name) == "action" ||
                                std::string(c.name).find("reward") != std::string::npos;
        // Checks both directions: kinds with a builder must give a tooltip, and the partner innate
        // entry must give null.
        EXPECT_EQ(tooltip != nullptr, hasBuilder);
        // The caller owns the tooltip and gives it back before its slot object. The call is also
        // made with null, for the innate entry.
        PooledObjectFactory::DeleteTooltipItem(tooltip);
        PooledObjectFactory::Delete(c.object);
    }
}

TEST_F(SlotObjects, CooldownSweepTakesTheItemsCooldown) {
    const ItemInstanceRecord potion = Item(100);
    ItemSlotObject* idle = MakeItemSlotObject(&potion, ItemSlotObject::kRecord);
    // The sweep sprite exists even without a cooldown and is only hidden, so visibility, not null,
    // tells whether the item is cooling.
    ASSERT_NE(idle->GetMarkSprite(), nullptr);
    EXPECT_FALSE(idle->GetMarkSprite()->IsVisible());
    // Set before the second object is made, since the sweep is checked on a new object. The 30
    // must arrive as the play time and the 12 as the time offset, unconverted: an offset of 18,
    // the difference, would fail.
    g_pItemDAO->SetItemCooldown(100, 30.0f, 12.0f);
    ItemSlotObject* cooling = MakeItemSlotObject(&potion, ItemSlotObject::kRecord);
    CHUDSprite* sweep = cooling->GetMarkSprite();
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->GetName(), "HUD\\Sprite\\iconmark.spr");
    EXPECT_TRUE(sweep->IsVisible());
    // The sweep plays once; a looping one would start over after the cooldown had run out.
    EXPECT_FALSE(sweep->IsLoop());
    EXPECT_FLOAT_EQ(sweep->GetPlayTime(), 30.0f);
    EXPECT_FLOAT_EQ(sweep->GetTimeOffset(), 12.0f);
    PooledObjectFactory::Delete(idle);
    PooledObjectFactory::Delete(cooling);
}

TEST_F(SlotObjects, TintsFollowTheFlagsAndTheDrawState) {
    const ItemInstanceRecord potion = Item(100);
    struct Case {
        std::uint32_t flags;
        int drawState;
        bool tinted;
        std::uint32_t colour;
        // Pixels between the icon's edge and the tint, the same on every side.
        int inset;
    };
    // When flags meet, one tint wins: 0x40 alone is blue, but 0x40 with 0x10 is black. Flag 0x08
    // draws no tint. In the last tinted row draw state 2 goes with an inset of 1 instead of 2.
    const Case cases[] = {
        {0x04 | 0x01, 0, true, kTintUnusable, 2}, {0x20, 0, true, kTintUnusable, 2},
        {0x08, 0, false, 0, 0},                   {0x10, 0, true, kTintHeld, 2},
        {0x02, 3, true, kTintHeld, 2},            {0x40, 0, true, kTintRequirement, 2},
        {0x40 | 0x10, 2, true, kTintHeld, 1},     {0x00, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ItemSlotObject* object = MakeItemSlotObject(&potion, ItemSlotObject::kRecord);
        // Replaces the flags set by the maker, so that the row alone decides the tint.
        object->SetFlags(c.flags);
        CHUDDrawContext context;
        // An origin away from zero shows that both icon and tint are placed relative to it. The
        // clip is large enough to leave the 32 by 32 icon whole.
        context.origin.Init(100, 50);
        context.clip = HUD_RECT(0, 0, 1024, 768);
        context.drawState = c.drawState;
        const auto quads = Record([&] { object->Draw(context); });
        // The icon is known by its full rectangle at the origin. A tint cannot be taken for it,
        // since an inset of 1 already moves and shrinks the quad.
        const auto icon = std::find_if(quads.begin(), quads.end(), [](const DrawnQuad& q) {
            return q.x == 100 && q.y == 50 && q.width == 32 && q.height == 32;
        });
        ASSERT_NE(icon, quads.end());
        std::vector<DrawnQuad> tints;
        for (const DrawnQuad& q : quads)
            if (q.colour == kTintUnusable || q.colour == kTintHeld || q.colour == kTintRequirement) tints.push_back(q);
        if (!c.tinted) {
            EXPECT_TRUE(tints.empty());
        } else {
            // Exactly one tint, even where two flags each ask for a colour; two half transparent
            // layers would darken the icon further.
            ASSERT_EQ(tints.size(), 1u);
            EXPECT_EQ(tints[0].colour, c.colour);
            EXPECT_EQ(tints[0].x, 100 + c.inset);
            EXPECT_EQ(tints[0].y, 50 + c.inset);
            // The inset comes off both sides: with 2 the tint starts at x 102 and is 28 wide.
            EXPECT_EQ(tints[0].width, 32 - 2 * c.inset);
            EXPECT_LT(tints[0].depth, icon->depth) << "the tint lies over the icon";
            // ... and goes out after it: sent first, its depth would keep the see-through icon from drawing.
            const auto tint = std::find_if(quads.begin(), quads.end(),
                                           [&](const DrawnQuad& q) { return q.colour == c.colour; });
            EXPECT_GT(tint - quads.begin(), icon - quads.begin());
        }
        PooledObjectFactory::Delete(object);
    }
}

TEST_F(SlotObjects, BuffBlinksInItsLastFifteenSeconds) {
    struct Case {
        std::int32_t remaining;
        std::uint8_t timed;
        bool blink;
    };
    // The limit is inclusive: 16 seconds do not blink, 15 do. A buff that is not timed never
    // blinks here, even with 3 seconds left.
    for (const Case& c : {Case{16, 1, false}, Case{15, 1, true}, Case{3, 0, false}}) {
        SCOPED_TRACE(c.remaining);
        BuffInstance buff;
        buff.buffId = 501;
        // The test sets the effect by hand because the maker needs it: without one it answers
        // null, as the last check shows.
        buff.effect = g_pDataTemplate->GetSpellEffectTemplate(501);
        ASSERT_NE(buff.effect, nullptr);
        buff.remainingSeconds = c.remaining;
        buff.timeLimited = c.timed;
        buff.stackCount = 3;
        BuffSlotObject* object = MakeBuffSlotObject(&buff, 1);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetIcon().GetImage(), IconOf(3103));
        EXPECT_EQ(CountOf(object), L"3");
        EXPECT_EQ(object->GetCountTextBlock()->GetColor(), 0xFFFF0000u);
        CHUDDrawContext context;
        context.clip = HUD_RECT(0, 0, 1024, 768);
        // The recorded quads are dropped. The draw is run for its effect on the object, as the
        // mark's visibility is checked after it.
        Record([&] { object->Draw(context); });
        EXPECT_EQ(object->GetMarkSprite()->IsVisible(), c.blink);
        PooledObjectFactory::Delete(object);
    }
    BuffInstance noEffect;
    EXPECT_EQ(MakeBuffSlotObject(&noEffect, 0), nullptr);
}

// A slot object that counts its destruction.
class CountedObject : public SlotObject {
public:
    // The counter is borrowed and must outlive the object, because the destructor writes to it.
    // The kind is of no matter to the test.
    explicit CountedObject(int* destroyed) : destroyed_(destroyed) { InitKind(kReward); }
    ~CountedObject() override { ++*destroyed_; }
    void Draw(const CHUDDrawContext&) override {}
    CHUDTipItem* GetTooltip() override { return nullptr; }

private:
    int* destroyed_;
};

TEST_F(SlotObjects, ReferenceCountsWithTwoSlotsAndTheSameObjectSetAgain) {
    int destroyed = 0;
    auto* never = new CountedObject(&destroyed);
    // The count is still 0 here, so there is no last reference to give up and the object must
    // survive.
    never->Release();
    EXPECT_EQ(destroyed, 0) << "an object never placed is not destroyed by a release";
    delete never;
    // The delete by hand has raised the counter to 1, so it starts again from 0 for the shared
    // object.
    destroyed = 0;

    auto* shared = new CountedObject(&destroyed);
    HUD_RECT rect(0, 0, 40, 40);
    auto* a = new HUDSlot(nullptr, 1, rect);
    auto* b = new HUDSlot(nullptr, 2, rect);
    a->SetObject(shared);
    b->SetObject(shared);
    EXPECT_EQ(shared->GetRefCount(), 2);
    a->SetObject(shared); // raised before the old reference goes
    // The count goes from 2 to 3 and back to 2. Releasing first would be fatal when the slot held
    // the only reference: the object would be destroyed before it was set again.
    EXPECT_EQ(shared->GetRefCount(), 2);
    a->SetObject(nullptr);
    // The count falls from 2 to 1, and the other slot still keeps the object alive.
    EXPECT_EQ(destroyed, 0);
    // Destroying the slot releases what it holds. This was the last reference, so the shared
    // object goes with it and must not be used afterwards.
    delete b;
    EXPECT_EQ(destroyed, 1);
    delete a;
}

TEST_F(SlotObjects, DataLayerLookupsTheSlotsUse) {
    // The payload names container 2 and slot 5, followed by a lock byte of 1. The neighbouring
    // slot 4 must stay unlocked.
    Apply(datalayer::msg::kItemLockInfoUpdate, [](engine::MessageWriter& w) {
        w.PutBits(2, 32);
        w.PutBits(5, 32);
        w.PutBits(1, 8);
    });
    EXPECT_TRUE(g_pItemDAO->IsSlotLocked(2, 5));
    EXPECT_FALSE(g_pItemDAO->IsSlotLocked(2, 4));
    // Ends after the container number, so slot and lock byte are missing. The handler must not
    // clear or change the lock set before.
    Apply(datalayer::msg::kItemLockInfoUpdate, [](engine::MessageWriter& w) { w.PutBits(2, 32); });
    EXPECT_TRUE(g_pItemDAO->IsSlotLocked(2, 5)) << "a cut payload changes nothing";

    EXPECT_STREQ(g_pDataTemplate->GetSlotPayloadTemplate(2, 1, 0), "HUD\\Sprite\\Frame_Trump_1.spr");
    EXPECT_EQ(g_pDataTemplate->GetSlotPayloadTemplate(2, 1, 1), nullptr);

    // The level must be learned before it can be looked up, so the same call answers null here and
    // a record after the next line.
    EXPECT_EQ(g_pSpellSpec->GetSpellLevelInfo(9001, 2), nullptr);
    g_pSpellSpec->LearnSpell(9001, 2);
    ASSERT_NE(g_pSpellSpec->GetSpellLevelInfo(9001, 2), nullptr);
    EXPECT_EQ(g_pSpellSpec->GetSpellLevelInfo(9001, 2)->level, 2);

    // Object id 42 in 64 bits, then 1 in 16 bits and a single buff entry with id 501 and a stack
    // count of 2. The order and width of the fields must match what the handler reads, down to the
    // five trailing zero fields.
    Apply(datalayer::msg::kCharBuffs, [](engine::MessageWriter& w) {
        w.PutBits64(42, 64);
        w.PutBits(1, 16);
        w.PutBits(501, 32);
        w.PutBits(20, 32);
        w.PutBits(1, 8);
        w.PutBits(2, 32);
        for (int i = 0; i < 5; ++i) w.PutBits(0, 32);
    });
    ASSERT_NE(g_pBuffSpec->ObjectHasBuff(42, 501), nullptr);
    EXPECT_EQ(g_pBuffSpec->ObjectHasBuff(42, 501)->stackCount, 2);
    // Both parts of the key must match: another buff on the same object and the same buff on
    // another object are each answered with null.
    EXPECT_EQ(g_pBuffSpec->ObjectHasBuff(42, 502), nullptr);
    EXPECT_EQ(g_pBuffSpec->ObjectHasBuff(43, 501), nullptr);
}

} // namespace
