// The assistant controller in the world: the search area around the anchor, the choice among equals, the
// pick-up requests and the server's answers, the spell turn and its mana check, the cast time-out, the
// potion tick and the repair check.
#include <gtest/gtest.h>

#include <functional>

#include "GuiInterfaces/character/PanelPropertyAssistant.h"
#include "autobattle/AssistFixture.h"
#include "GuiInterfaces/combat/AutoRepair.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/CServerObjectMgr.h"

namespace autobattletest {
namespace {

class AssistControllerTest : public AssistFixture {
protected:
    // Spells 1001 (book position 100, mana 20) and 2001 (position 200, mana 25) learned.
    void LearnSpells() {
        Deliver(111, [](engine::MessageWriter& w) {
            w.PutBits(2, 16);
            for (auto [id, pos] : {std::pair<std::uint32_t, std::int32_t>{1001, 100}, {2001, 200}}) {
                w.PutBits(id, 32);
                w.PutBits(static_cast<std::uint32_t>(pos), 32);
                w.PutBits(1, 32);
                w.PutBits(0, 32);
            }
        });
    }
    std::vector<std::uint32_t> CastsFrom(std::size_t from) const {
        std::vector<std::uint32_t> out;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            if (sent[i].engineClass != 10) continue;
            engine::MessageReader* r = host::NewMessageReader(sent[i].bytes);
            r->TakeBits(32);
            out.push_back(r->TakeBits(32));
            r->Release();
        }
        return out;
    }
};

TEST_F(AssistControllerTest, EnemiesCountOnlyWithinTheRadiusOfTheStartingPoint) {
    controller().Settings().autoPickUp = 0;
    StartAutoBattle();
    MovePlayer({1450, 0, 0}); // walking away moves nothing of the search area
    AddEnemy(11, {1501, 0, 0});  // 51 units from the player, 1501 from the anchor
    AddEnemy(12, {-1499, 0, 0}); // far from the player, 1499 from the anchor
    engine_->StepClock(2000);
    Frames(1);
    EXPECT_EQ(controller().GetTargetId(), 12u);
}

TEST_F(AssistControllerTest, TiesGoToTheEarlierEnemyAndTheLaterItem) {
    controller().Settings().autoPickUp = 0;
    AddEnemy(21, {100, 0, 0});
    AddEnemy(22, {-100, 0, 0});
    StartAutoBattle();
    engine_->StepClock(2000);
    Frames(1);
    EXPECT_EQ(controller().GetTargetId(), 21u);

    AddDrop(31, {0, 0, 200}, 74330, "DROP-A");
    AddDrop(32, {0, 0, -200}, 74330, "DROP-B");
    EXPECT_EQ(controller().FindPickUpItem(0.0f), 32u);
}

TEST_F(AssistControllerTest, PathFailuresAreKeptForThreeSecondsAndStartClearsThem) {
    StartAutoBattle();
    AddDrop(41, {300, 0, 0}, 74330, "DROP-C");
    g_pMiscSpec->MarkUnreachable(300, 0, 0);
    EXPECT_EQ(controller().FindPickUpItem(10.0f), 0u);
    EXPECT_EQ(controller().GetUnreachableItemCount(), 1u);
    g_pMiscSpec->ClearUnreachable();
    EXPECT_EQ(controller().FindPickUpItem(12.9f), 0u) << "still within three seconds";
    EXPECT_EQ(controller().FindPickUpItem(13.5f), 41u) << "tried again after three seconds";

    g_pMiscSpec->MarkUnreachable(300, 0, 0);
    controller().FindPickUpItem(20.0f);
    ASSERT_EQ(controller().GetUnreachableItemCount(), 1u);
    controller().Start();
    EXPECT_EQ(controller().GetUnreachableItemCount(), 0u);
}

TEST_F(AssistControllerTest, PickUpIsSentTheFrameAfterTheChoiceAndEveryThreeSecondsUntilAnswered) {
    StartAutoBattle();
    const std::size_t mark = engine_->Sent().size();
    AddDrop(51, {200, 0, 0}, 74330, "DROP-D"); // chosen in the frame that lists it, requested in the next
    Frames(95);
    EXPECT_EQ(PickUpsFrom(mark), (std::vector<std::uint64_t>{51, 51}));

    // "Too far away" (802) asks again at once.
    std::size_t next = engine_->Sent().size();
    Deliver(78, [](engine::MessageWriter& w) {
        w.PutBits64(51, 64);
        w.PutBits(802, 32);
    });
    Frames(1);
    EXPECT_EQ(PickUpsFrom(next), (std::vector<std::uint64_t>{51}));

    // Any other answer fails the item: the search leaves it alone until auto-battle stops.
    Deliver(78, [](engine::MessageWriter& w) {
        w.PutBits64(51, 64);
        w.PutBits(803, 32);
    });
    EXPECT_EQ(controller().GetFailedItems(), (std::vector<std::string>{"DROP-D"}));
    next = engine_->Sent().size();
    Frames(5);
    EXPECT_TRUE(PickUpsFrom(next).empty());
    EXPECT_EQ(controller().GetPickUpItemId(), 0u);

    // The server says the item left: it may be picked again. Stopping clears the list and sends 21 with 0
    // and 22 with 0.
    Deliver(120, [](engine::MessageWriter& w) { w.PutText("DROP-D"); });
    EXPECT_TRUE(controller().GetFailedItems().empty());
    Deliver(78, [](engine::MessageWriter& w) {
        w.PutBits64(51, 64);
        w.PutBits(803, 32);
    });
    next = engine_->Sent().size();
    g_pDlgProperty->SetAutoBattle(false);
    EXPECT_TRUE(controller().GetFailedItems().empty());
    const auto stop = AssistMessagesFrom(next);
    ASSERT_EQ(stop.size(), 2u);
    EXPECT_EQ(stop[0].engineClass, 21u);
    EXPECT_EQ(stop[0].value, 0u);
    EXPECT_EQ(stop[1].engineClass, 22u);
    EXPECT_EQ(stop[1].value, 0u);
}

TEST_F(AssistControllerTest, PickUpFilterFollowsTheItemKind) {
    struct Case {
        std::uint32_t filter;
        std::int32_t templateId;
        bool picked;
    };
    const Case cases[] = {
        {63, 74330, true},  {62, 74330, false}, // items: bit 1
        {2, 74300, true},   {61, 74302, false}, // potions (kinds 2 and 60): bit 2
        {4, 10001, true},   {31, 74332, false}, // equipment bit 4; other kinds bit 32
        {16, 74331, true},  {0, 99999, true},   // unidentified bit 16; no template always passes
    };
    StartAutoBattle();
    std::uint64_t id = 600;
    for (const Case& c : cases) {
        controller().Settings().pickUpFilter = c.filter;
        ++id;
        AddDrop(id, {0, 0, 100}, c.templateId, "F-" + std::to_string(id));
        EXPECT_EQ(controller().FindPickUpItem(0.0f) == id, c.picked) << c.filter << " " << c.templateId;
        Deliver(676, [&](engine::MessageWriter& w) { w.PutBits64(id, 64); });
    }
}

TEST_F(AssistControllerTest, SpellsAreCastInTurnSkippingASlotShortOfMana) {
    LearnSpells();
    BattleSettings& s = controller().Settings();
    s.autoPickUp = 0;
    s.spellPos[0] = 200; // costs 25
    s.spellPos[1] = 100; // costs 20
    s.spellPos[2] = -1;
    SetAttr(PlayerRecord::kMp, 24);
    AddEnemy(71, {100, 0, 0});
    StartAutoBattle();
    std::size_t mark = engine_->Sent().size();
    engine_->StepClock(2000);
    Frames(1);
    EXPECT_EQ(CastsFrom(mark), (std::vector<std::uint32_t>{1001})) << "slot 0 skipped, slot 1 cast in the same step";
    EXPECT_TRUE(controller().IsCasting());
    EXPECT_EQ(controller().GetNextSpellIndex(), 2);

    // Waiting for the cast's answer; without one the controller frees itself after ten seconds.
    mark = engine_->Sent().size();
    engine_->StepClock(5000);
    Frames(1);
    EXPECT_TRUE(CastsFrom(mark).empty());
    const int asks = g_pMiscSpec->GetAutoBattleSettingAsks();
    engine_->StepClock(6000);
    Frames(1);
    EXPECT_EQ(g_pMiscSpec->GetAutoBattleSettingAsks(), asks + 1);
    EXPECT_EQ(CastsFrom(mark), (std::vector<std::uint32_t>{1001})) << "the turn goes on after slot 2";

    // The server's spell state (64) ends the wait at once.
    Deliver(64, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    EXPECT_FALSE(controller().IsCasting());
}

TEST_F(AssistControllerTest, TheCastTimeOutGrowsWithTheDistanceWalkedSinceTheCast) {
    // Ten seconds plus 1/300 s for every unit the player moved away from where the spell was cast: after
    // walking 600 units the wait lasts twelve seconds (without walking it ends after ten, as above).
    LearnSpells();
    BattleSettings& s = controller().Settings();
    s.autoPickUp = 0;
    s.spellPos[0] = 100;
    s.spellPos[1] = -1;
    s.spellPos[2] = -1;
    SetAttr(PlayerRecord::kMp, 500);
    AddEnemy(71, {100, 0, 0});
    StartAutoBattle();
    engine_->StepClock(2000);
    Frames(1);
    ASSERT_TRUE(controller().IsCasting());
    MovePlayer({0, 0, 600});
    const int asks = g_pMiscSpec->GetAutoBattleSettingAsks();
    engine_->StepClock(11500);
    Frames(1);
    EXPECT_TRUE(controller().IsCasting()) << "11.5 s is within 10 s plus 2 s for the way walked";
    EXPECT_EQ(g_pMiscSpec->GetAutoBattleSettingAsks(), asks);
    engine_->StepClock(1000);
    Frames(1);
    EXPECT_EQ(g_pMiscSpec->GetAutoBattleSettingAsks(), asks + 1) << "12.5 s is not";
}

TEST_F(AssistControllerTest, ASpellOffAllAlongWaitsForItsFrequency) {
    LearnSpells();
    BattleSettings& s = controller().Settings();
    s.autoPickUp = 0;
    s.spellPos[0] = 100;
    s.spellPos[1] = -1;
    s.spellPos[2] = -1;
    s.allAlong[0] = 0;
    s.frequency[0] = 10;
    SetAttr(PlayerRecord::kMp, 100);
    AddEnemy(81, {100, 0, 0});
    StartAutoBattle();
    std::size_t mark = engine_->Sent().size();
    engine_->StepClock(12000); // each spell's last cast time starts at 0
    Frames(1);
    ASSERT_EQ(CastsFrom(mark).size(), 1u);
    const auto answer = [&] { Deliver(64, [](engine::MessageWriter& w) { w.PutBits(0, 32); }); };
    answer();
    mark = engine_->Sent().size();
    engine_->StepClock(8000);
    Frames(1);
    EXPECT_TRUE(CastsFrom(mark).empty()) << "8 s after the cast";
    engine_->StepClock(2500);
    Frames(1);
    EXPECT_EQ(CastsFrom(mark).size(), 1u) << "10.5 s after the cast";
}

TEST_F(AssistControllerTest, RecoverTickUsesAPotionBelowItsThreshold) {
    struct Case {
        const char* what;
        std::uint8_t mode;
        std::int32_t point, percent;
        std::int32_t life, maxLife;
        bool used;
    };
    const Case cases[] = {
        {"points: threshold 100 above maximum 80, life 79", 0, 100, 50, 79, 80, true},
        {"points: life at its maximum 80", 0, 100, 50, 80, 80, false},
        {"percent 50: 40 of 80 is exactly 50", 1, 100, 50, 40, 80, false},
        {"percent 50: 39 of 80", 1, 100, 50, 39, 80, true},
        {"dead", 0, 100, 50, 0, 80, false},
    };
    Equip(2, 0, 74300);
    engine_->StepClock(5000); // a use within the first three seconds of the clock counts as recent
    for (const Case& c : cases) {
        SetAttr(PlayerRecord::kMaxHp, c.maxLife);
        SetAttr(PlayerRecord::kHp, c.life);
        SetAttr(PlayerRecord::kMaxMp, 100);
        SetAttr(PlayerRecord::kMp, 100);
        RecoverSettings s = RecoverSettings::Defaults();
        s.mode[0] = c.mode;
        s.point[0] = c.point;
        s.percent[0] = c.percent;
        const std::size_t mark = engine_->Sent().size();
        controller().RecoverTick(s);
        EXPECT_EQ(!SentFrom(mark).empty(), c.used) << c.what;
    }
}

TEST_F(AssistControllerTest, RecoverTickReplacesAnInstancePotionThatLeftTheBag) {
    Equip(2, 3, 74302, "POTION-GUID-000000000000000000000001");
    SetAttr(PlayerRecord::kMaxHp, 1000);
    SetAttr(PlayerRecord::kHp, 10);
    engine_->StepClock(5000);
    RecoverSettings s = RecoverSettings::Defaults();
    s.item[0] = 74302;
    s.guid[0] = "POTION-GUID-000000000000000000000000"; // no longer in the bag
    const std::size_t mark = engine_->Sent().size();
    controller().RecoverTick(s);
    EXPECT_FALSE(SentFrom(mark).empty()) << "the other unit of the template is used";
    auto* object = page()->GetRecoverSlotObject(0);
    ASSERT_NE(object, nullptr) << "the page takes the item as the potion";
}

// The repair check: a worn item below 30 % durability, the repair affordable by silver tickets or silver, and a
// repair item (kind 59) in the bag; then that item repairs everything (694).
TEST_F(AssistControllerTest, AutoRepairNeedsAWornItemTheMoneyAndARepairItem) {
    struct Case {
        const char* name;
        float durability; // of the worn sword (maximum 100)
        std::int64_t tickets, silver;
        bool tool;
        bool repaired;
    };
    const Case cases[] = {
        {"below 0.3, paid in tickets", 29, 100, 0, true, true},
        {"below 0.3, paid in silver", 29, 0, 100, true, true},
        {"at 0.3", 30, 100, 100, true, false},
        {"above 0.3", 80, 100, 100, true, false},
        {"no money", 29, 0, 0, true, false},
        {"no repair item", 29, 100, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemInstanceRecord sword;
        sword.templateId = 10001;
        sword.count = 1;
        sword.slot = 0;
        sword.durability = c.durability;
        sword.guid = "SWORD";
        PutItem(1, sword);
        ItemInstanceRecord hammer;
        hammer.templateId = c.tool ? 74310 : 0;
        hammer.count = c.tool ? 1 : 0;
        hammer.slot = 7;
        hammer.guid = c.tool ? "HAMMER" : "";
        PutItem(2, hammer);
        CurrencyBalance balance;
        balance.silverTicket = c.tickets;
        balance.silver = c.silver;
        g_pCurrencyManageSpec->SetCurrencyBalance(balance);
        const std::size_t from = engine_->Sent().size();
        AutoRepair(controller());
        std::size_t repairs = 0;
        for (std::size_t i = from; i < engine_->Sent().size(); ++i)
            if (engine_->Sent()[i].engineClass == 6 && engine_->Sent()[i].gameId == 694) ++repairs;
        EXPECT_EQ(repairs, c.repaired ? 1u : 0u);
    }
}

// A currency notice runs the repair check while auto-battle and auto repair are on; one the data layer refused
// as cut (the purse it would bring not taken) asks for no repair, the whole one does.
TEST_F(AssistControllerTest, ACurrencyNoticeCutShortAsksForNoRepair) {
    ItemInstanceRecord sword;
    sword.templateId = 10001;
    sword.count = 1;
    sword.durability = 29;
    sword.guid = "SWORD";
    PutItem(1, sword);
    ItemInstanceRecord hammer;
    hammer.templateId = 74310;
    hammer.count = 1;
    hammer.slot = 7;
    hammer.guid = "HAMMER";
    PutItem(2, hammer);
    CurrencyBalance balance;
    balance.silver = 100;
    g_pCurrencyManageSpec->SetCurrencyBalance(balance);
    controller().Settings().autoRepair = 1;
    StartAutoBattle();
    ASSERT_TRUE(page()->IsAutoBattleOn());
    const auto repairsFrom = [&](std::size_t from) {
        std::size_t n = 0;
        for (std::size_t i = from; i < engine_->Sent().size(); ++i)
            n += engine_->Sent()[i].engineClass == 6 && engine_->Sent()[i].gameId == 694 ? 1 : 0;
        return n;
    };
    // [i64 gold][i64 gold tickets][i64 silver][i64 silver tickets], then optionally two u8 preferences.
    const auto notice = [](int balances, bool halfPreferences) {
        return [=](engine::MessageWriter& w) {
            for (int i = 0; i < balances; ++i) w.PutBits64(i == 2 ? 100 : 0, 64);
            if (halfPreferences) w.PutBits(1, 8);
        };
    };
    const struct {
        const char* form;
        std::function<void(engine::MessageWriter&)> fill;
        std::size_t repairs;
    } forms[] = {
        {"empty", notice(0, false), 0},
        {"two balances of four", notice(2, false), 0},
        {"the balances and half the preferences", notice(4, true), 0},
        {"whole", notice(4, false), 1},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        const std::size_t from = engine_->Sent().size();
        Deliver(322, f.fill);
        EXPECT_EQ(repairsFrom(from), f.repairs);
    }
}

} // namespace
} // namespace autobattletest
