// The trump bar with the server's messages: the worn trumps' spells, the XP state machine and its gauge,
// trumps marked unusable, the automatic XP activation, drops onto the assistant page and collapsing.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/SpellSlotObject.h"
#include "GuiInterfaces/trumps/DlgTrumpShortcutBar.h"
#include "GuiInterfaces/trumps/TrumpShortcutBar_OnDrop.h"
#include "autobattle/AssistFixture.h"
#include "datalayer/TrumpRecord.h"
#include "game/trumps/IsTrumpXPSpell.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCircularBar.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDSprite.h"

namespace autobattletest {
namespace {

// The sample trumps: 95701 brings trump spell 95711 and XP spell 95712 (nimbus cost 40), 95702 brings
// 95721 and 95722 (nimbus cost 60); both need 30 nimbus.
constexpr const char* kGuidA = "TRUMPBAR-0001-0000-0000-000000000000";
constexpr const char* kGuidB = "TRUMPBAR-0002-0000-0000-000000000000";
// The flag that Greyed looks for. The XP state, the automatic activation setting and an unusable
// trump all influence it, so the tests change these one at a time.
constexpr std::uint32_t kGreyed = SlotObject::kFlagUnusable;

// The helpers imitate single server messages, and WearTwoTrumps combines them into the starting
// point the tests share. The rest read the bar back by slot or count the activation requests sent.
class TrumpBarTest : public AssistFixture {
protected:
    // Automatic activation is a setting on the global bar and changes which XP spells are grey, so
    // each test starts with it off.
    void SetUp() override {
        AssistFixture::SetUp();
        ASSERT_NE(g_pDlgTrumpShortcutBar, nullptr);
        bar().SetAutoActivate(false);
    }
    // Switches the setting off again before the base teardown; the pointer is checked because this
    // also runs when the assert in SetUp has failed.
    void TearDown() override {
        if (g_pDlgTrumpShortcutBar) g_pDlgTrumpShortcutBar->SetAutoActivate(false);
        AssistFixture::TearDown();
    }
    static DlgTrumpShortcutBar& bar() { return *g_pDlgTrumpShortcutBar; }

    // Message 111 holds a 16-bit count and then four 32-bit words for each spell. The book
    // position is the id less 86000, so 95711 sits at 9711; later checks on slotIndex and spellPos
    // rely on this.
    void LearnTrumpSpells() {
        Deliver(111, [](engine::MessageWriter& w) {
            const std::int32_t spells[] = {95711, 95712, 95721, 95722};
            // The count must match the length of spells, since it tells the reader how many
            // entries follow.
            w.PutBits(4, 16);
            for (std::int32_t id : spells) {
                w.PutBits(static_cast<std::uint32_t>(id), 32);
                w.PutBits(static_cast<std::uint32_t>(id - 86000), 32); // book position 9711 ...
                w.PutBits(1, 32);
                w.PutBits(0, 32);
            }
        });
    }
    // Sends one trump record in message 406. Index 0 of spells is the trump spell and index 1 the
    // XP spell, and the guid ties the record to the item worn under the same key.
    void TrumpRecordOf(std::int32_t templateId, std::int32_t level, std::int32_t spell, std::int32_t xpSpell,
                       const char* guid) {
        TrumpRecord trump;
        trump.templateId = templateId;
        trump.level = level;
        trump.spells[0] = spell;
        trump.spells[1] = xpSpell;
        trump.itemKey = guid;
        Deliver(406, [&](engine::MessageWriter& w) {
            w.PutBits(1, 16);
            const TrumpRecord::Bytes bytes = trump.ToBytes();
            // PutData takes its length in bits, hence the factor 8.
            w.PutData(bytes.data(), bytes.size() * 8);
        });
    }
    // Both sample trumps known, their spells learned, and worn in equipment slots 11 and 12.
    void WearTwoTrumps() {
        // 70 nimbus covers the need of 30 and both XP costs, 40 and 60, so nimbus blocks nothing
        // until a test lowers it.
        SetAttr(PlayerRecord::kSpirit, 70);
        LearnTrumpSpells();
        TrumpRecordOf(95701, 40, 95711, 95712, kGuidA);
        TrumpRecordOf(95702, 38, 95721, 95722, kGuidB);
        Equip(1, 11, 95701, kGuidA);
        Equip(1, 12, 95702, kGuidB);
    }
    // Message 409 carries the state number and a value. For state 2 the value is the ready window
    // in seconds; the other states are sent here with 0.
    void XpState(std::uint32_t n, std::uint32_t v = 0) {
        Deliver(409, [&](engine::MessageWriter& w) {
            w.PutBits(n, 32);
            w.PutBits(v, 32);
        });
    }
    // Flag 0 marks the trump unusable and 1 clears the mark. The slot is the equipment slot, so 12
    // affects bar slots 2 and 3.
    void TrumpState(std::uint32_t slot, std::uint32_t flag) {
        Deliver(407, [&](engine::MessageWriter& w) {
            w.PutBits(slot, 32);
            w.PutBits(flag, 8);
        });
    }
    // Gives 0 for an empty slot as well, because a dynamic_cast of a null pointer is null.
    static std::int32_t SpellIn(int slot) {
        const auto* spell = dynamic_cast<const SpellSlotObject*>(bar().GetSlot(slot)->GetObject());
        return spell ? spell->GetSpellId() : 0;
    }
    // An empty slot counts as not grey, so a false result says nothing about whether a spell is
    // there.
    static bool Greyed(int slot) {
        const SlotObject* object = bar().GetSlot(slot)->GetObject();
        return object && (object->GetFlags() & kGreyed);
    }
    // Counts only activation requests, so other traffic since the mark does not disturb the
    // result.
    std::size_t Activations(std::size_t from) const {
        std::size_t n = 0;
        for (const auto& m : SentFrom(from)) n += m.gameId == DlgTrumpShortcutBar::kMsgRequestActiveXp ? 1 : 0;
        return n;
    }
};

TEST_F(TrumpBarTest, ShowsTheSpellsOfTheWornTrumpsAndHidesWithoutThem) {
    EXPECT_FALSE(bar().IsVisible());
    WearTwoTrumps();
    EXPECT_TRUE(bar().IsVisible());
    // Each worn trump fills a pair of slots, trump spell first and XP spell second. Two trumps
    // take slots 0 to 3, and the last two stay empty.
    const std::int32_t expected[] = {95711, 95712, 95721, 95722, 0, 0};
    for (int i = 0; i < DlgTrumpShortcutBar::kSlotCount; ++i) {
        EXPECT_EQ(SpellIn(i), expected[i]) << "slot " << i;
        // slotIndex holds the book position, not the spell id: 95712 gives 9712, and an empty slot
        // gives -1.
        EXPECT_EQ(bar().GetSlot(i)->slotIndex, expected[i] ? expected[i] - 86000 : -1) << "slot " << i;
        EXPECT_EQ(bar().GetSlot(i)->IsSlotEnabled() != 0, expected[i] != 0) << "slot " << i;
    }
    EXPECT_TRUE(IsTrumpXPSpell(95712));
    EXPECT_TRUE(IsTrumpXPSpell(95722));
    EXPECT_FALSE(IsTrumpXPSpell(95711)) << "a trump spell is not an XP spell";
    EXPECT_FALSE(IsTrumpXPSpell(0));

    Equip(1, 12, 0); // the second trump taken off
    EXPECT_EQ(SpellIn(2), 0);
    EXPECT_EQ(SpellIn(3), 0);
    // The spell is still learned and its record still known; only the item is gone, so the answer
    // depends on what is worn.
    EXPECT_FALSE(IsTrumpXPSpell(95722)) << "only worn trumps count";
    Equip(1, 11, 0);
    EXPECT_FALSE(bar().IsVisible());
}

TEST_F(TrumpBarTest, XpStatesDriveTheGaugeTheButtonAndTheActivation) {
    WearTwoTrumps();
    const auto& ui = bar().GetControls();

    std::size_t mark = engine_->Sent().size();
    XpState(1);
    bar().RequestActivateXP(); // the 'Q' key while charging
    EXPECT_EQ(Activations(mark), 0u);
    EXPECT_FALSE(ui.m_pBtnTrump->IsEnable());
    EXPECT_TRUE(Greyed(1) && Greyed(3)) << "XP spells grey while charging";

    XpState(2, 20);
    EXPECT_EQ(bar().GetState(), 2);
    EXPECT_TRUE(ui.m_pBtnTrump->IsEnable());
    // The full gauge of 1000 stands for 30 seconds. A 20-second window counts as 10 seconds spent,
    // int(333.33) is 333, and 1000 - 333 leaves 667.
    EXPECT_EQ(ui.m_CircleBarXp->GetProgress(), 667) << "a 20-second window starts the gauge at 1000 - int(10 * 33.333332)";
    CHUDSprite* burning = ui.m_pPicSprBtnShowBox->GetSprite();
    ASSERT_NE(burning, nullptr);
    EXPECT_TRUE(burning->IsVisible());
    const float began = bar().GetStateTime();
    Frames(3);
    // Windows at the ends of the 32-bit range: the longest leaves the gauge full, a negative one (the window
    // long past) empties it; the spent part is bounded, not wrapped round into the other end.
    const struct {
        // The window is read as signed, so 0x80000000 is the most negative value. The longest
        // window comes again after it to show that the gauge recovers from empty.
        std::uint32_t window;
        int gauge;
    } extremes[] = {{0x7FFFFFFFu, 1000}, {0x80000000u, 0}, {0x7FFFFFFFu, 1000}};
    for (const auto& e : extremes) {
        XpState(2, e.window);
        Frames(1);
        EXPECT_EQ(ui.m_CircleBarXp->GetProgress(), e.gauge) << e.window;
        // The raw XP value may run past either end, so it is clamped before comparing, while the
        // gauge itself has to match exactly.
        EXPECT_EQ(std::clamp(bar().GetXpValue(), 0, 1000), e.gauge) << e.window;
        EXPECT_EQ(bar().GetState(), 2);
    }
    XpState(2, 25); // only the window changes
    EXPECT_EQ(bar().GetReadyWindow(), 25.0f);
    // The start time is still the one from the first state 2, several messages and frames earlier:
    // repeating the state must not restart it.
    EXPECT_EQ(bar().GetStateTime(), began);
    // The same pointer means the burning effect was kept and not created anew.
    EXPECT_EQ(ui.m_pPicSprBtnShowBox->GetSprite(), burning);

    mark = engine_->Sent().size();
    Click(ui.m_pBtnTrump);
    EXPECT_EQ(Activations(mark), 1u);
    // The bar turns active on the click itself; the server's state 3 is delivered only further
    // down.
    EXPECT_TRUE(bar().IsXPActive());
    EXPECT_FALSE(ui.m_pBtnTrump->IsEnable());
    EXPECT_EQ(ui.m_CircleBarXp->GetBGStyle(), CHUDRes_Instance().GetBGStyle(DlgTrumpShortcutBar::kGaugeStyleActive));
    const float active = bar().GetStateTime();
    Frames(2);
    XpState(3); // the server's confirmation changes nothing more
    EXPECT_EQ(bar().GetStateTime(), active);
    mark = engine_->Sent().size();
    bar().RequestActivateXP();
    EXPECT_EQ(Activations(mark), 0u) << "nothing to activate while active";

    XpState(4);
    Frames(1);
    EXPECT_EQ(ui.m_CircleBarXp->GetProgress(), 1000);
    // The number 7 is not kept as a state; the bar falls back to 0.
    XpState(7); // any other number ends the XP state
    EXPECT_EQ(bar().GetState(), 0);
    EXPECT_TRUE(bar().GetSlot(0)->GetObject()->GetFlags() & SlotObject::kFlagHeld);
}

TEST_F(TrumpBarTest, AnUnusableTrumpStaysGreyThroughStateChanges) {
    WearTwoTrumps();
    TrumpState(12, 0);
    EXPECT_TRUE(bar().IsTrumpBurnt(kGuidB));
    EXPECT_TRUE(Greyed(2) && Greyed(3));
    // The mark belongs to one trump, so the pair of the other trump keeps its colour.
    EXPECT_FALSE(Greyed(0) || Greyed(1));

    bar().SetAutoActivate(true);
    XpState(2, 30); // with automatic activation only the unusable trump's XP spell greys
    EXPECT_FALSE(Greyed(1));
    EXPECT_TRUE(Greyed(3));
    bar().SetAutoActivate(false); // without it every XP spell waits for the button
    // The setting takes effect at once, with no new XP state delivered in between.
    EXPECT_TRUE(Greyed(1) && Greyed(3));
    // State 3 frees the XP spells, but the unusable mark outranks it for slot 3.
    XpState(3);
    EXPECT_FALSE(Greyed(1));
    EXPECT_TRUE(Greyed(3));

    bar().RefreshAll(); // a spell-book message: the mark survives the refill
    EXPECT_TRUE(Greyed(2) && Greyed(3));
    TrumpState(12, 1);
    EXPECT_FALSE(bar().IsTrumpBurnt(kGuidB));
    EXPECT_FALSE(Greyed(2) || Greyed(3));

    TrumpState(12, 0);
    // The mark is set again first, so that its absence after the refresh comes from taking the
    // trump off and not from the flag 1 above.
    Equip(1, 12, 0);
    bar().RefreshAll();
    EXPECT_FALSE(bar().IsTrumpBurnt(kGuidB)) << "a trump taken off leaves the list";
}

TEST_F(TrumpBarTest, XpSpellsActivateTheXpSkillWhenTheNimbusAllows) {
    WearTwoTrumps();
    XpState(2, 30);
    const auto xpSpellMessage = [this](std::int32_t spell) {
        Deliver(61, [spell](engine::MessageWriter& w) { w.PutBits(static_cast<std::uint32_t>(spell), 32); });
    };
    // One row per condition; sent is the number of activation requests expected from a single
    // spell message.
    struct Case {
        const char* what;
        bool autoActivate;
        std::int32_t nimbus, spell;
        std::size_t sent;
    };
    // The first two rows have ample nimbus, so only the setting or the kind of spell can stop
    // them. 50 passes the need of 30 but not the cost of 60, and the last row shows that nimbus
    // equal to the cost of 40 is enough.
    const Case cases[] = {
        {"automatic activation off", false, 70, 95712, 0},
        {"not an XP spell", true, 70, 95711, 0},
        {"nimbus below the spell's cost (60)", true, 50, 95722, 0},
        {"nimbus below the trump's need (30)", true, 20, 95712, 0},
        {"enough nimbus", true, 40, 95712, 1},
    };
    for (const Case& c : cases) {
        // Every row has to start in the ready state, since a request that goes out makes the bar
        // active and nothing more can be activated then.
        bar().SetState(2);
        bar().SetAutoActivate(c.autoActivate);
        SetAttr(PlayerRecord::kSpirit, c.nimbus);
        const std::size_t mark = engine_->Sent().size();
        xpSpellMessage(c.spell);
        EXPECT_EQ(Activations(mark), c.sent) << c.what;
    }
}

TEST_F(TrumpBarTest, SpellsDropOntoTheAssistantPage) {
    WearTwoTrumps();
    HUDSlot* source = bar().GetSlot(0);
    // The same place on the page has three indexes: spell slot 1 here, fight slot 3 in
    // GetFightSlot and entry 1 in spellPos.
    HUDSlot* assistant = page()->GetFightControls().m_pSlotSpell[1];
    SlotDragData data;
    CHUDDragArgs drag(source, &data);
    EXPECT_EQ(drag.FireDragOver(assistant), 1);
    drag.FireDrop(assistant);
    EXPECT_TRUE(drag.TestResultFlag(0x4));
    // The page holds the very object the bar's slot holds, not a copy of it.
    EXPECT_EQ(page()->GetFightSlot(3), source->GetObject());
    // The settings keep the book position, 95711 - 86000 = 9711, rather than the spell id.
    EXPECT_EQ(controller().Settings().spellPos[1], 9711);

    EXPECT_EQ(drag.FireDragOver(bar().GetSlot(1)), 0) << "the bar's own slots take no drops";
    drag.FireDrop(bar().GetSlot(1));
    // The same drag arguments are used again, so the flag left by the accepted drop has to be gone
    // after the refused one.
    EXPECT_FALSE(drag.TestResultFlag(0x4));
}

TEST_F(TrumpBarTest, TheToggleCollapsesTheBarToItsButtonAndDragsIt) {
    WearTwoTrumps();
    const auto& ui = bar().GetControls();
    const int expanded = bar().GetSize().width;
    // Fixes the starting state, so that the first click is certain to collapse the bar.
    bar().SetExpanded(true);
    Click(ui.m_pBtnToggle);
    EXPECT_FALSE(bar().IsExpanded());
    // The collapsed bar ends at the right edge of the toggle button, its x plus its width.
    EXPECT_EQ(bar().GetSize().width, ui.m_pBtnToggle->GetPos().x + ui.m_pBtnToggle->GetSize().width);
    EXPECT_EQ(ui.m_pBtnToggle->GetBGStyle(), CHUDRes_Instance().GetBGStyle(DlgTrumpShortcutBar::kToggleStyleCollapsed));
    Click(ui.m_pBtnToggle);
    EXPECT_TRUE(bar().IsExpanded());
    EXPECT_EQ(bar().GetSize().width, expanded);

    // Dragging the toggle button moves the bar by the distance the button reports.
    const HUD_POSITION from = bar().GetPos();
    // The press is fired before the resizing event, in the order a real drag would produce them.
    CHUDEventArgs press(ui.m_pBtnToggle, ui.m_pBtnToggle->GetID(), HUDEvent::LeftPressed);
    ui.m_pBtnToggle->FireEvent(HUDEvent::LeftPressed, press);
    CHUDResizeEventArgs move(ui.m_pBtnToggle, ui.m_pBtnToggle->GetID(), HUDEvent::Resizing);
    // In this event position is a distance and not a place on the screen: the bar moves 30 to the
    // left and 12 up.
    move.position = HUD_POSITION(-30, -12);
    ui.m_pBtnToggle->FireEvent(HUDEvent::Resizing, move);
    EXPECT_EQ(bar().GetPos().x, from.x - 30);
    EXPECT_EQ(bar().GetPos().y, from.y - 12);
}

TEST_F(TrumpBarTest, LogoutEndsTheXpStateAndEmptiesTheBar) {
    WearTwoTrumps();
    // Puts the bar into a running XP state first, so that state 0 after the logout is a real
    // change.
    XpState(2, 30);
    Deliver(4);
    EXPECT_EQ(bar().GetState(), 0);
    EXPECT_FALSE(bar().IsVisible());
    for (int i = 0; i < DlgTrumpShortcutBar::kSlotCount; ++i) EXPECT_EQ(bar().GetSlot(i)->GetObject(), nullptr);
}

} // namespace
} // namespace autobattletest
