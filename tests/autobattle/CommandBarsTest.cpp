// The summon command bar and the fast-ride slot with the server's messages.
#include <gtest/gtest.h>

#include "GuiInterfaces/combat/DlgFastRide.h"
#include "GuiInterfaces/combat/DlgPetShortcutBar.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "autobattle/AssistFixture.h"
#include "engine/EngineWindow.h"
#include "hudlib/HUDSprite.h"

namespace autobattletest {
namespace {

// Each test feeds server messages in with Deliver or the Equip helpers, acts on a dialog, and then
// compares what the client sent. The dialogs are globals that outlive a single call, so every test
// asserts its pointer before use.
class CommandBarsTest : public AssistFixture {
protected:
    // The follow target sits in the global g_pMiscSpec, so it is set back to 0 before the base
    // teardown and does not carry over to another test.
    void TearDown() override {
        if (g_pMiscSpec) g_pMiscSpec->SetFollowTargetId(0);
        AssistFixture::TearDown();
    }
    struct Command {
        std::uint64_t creature;
        std::uint32_t command, value;
    };
    // Decodes the messages sent since index from and keeps those with id 288. Callers take
    // Sent().size() just before acting, so the result holds only what that action caused.
    std::vector<Command> CommandsFrom(std::size_t from) const {
        std::vector<Command> out;
        for (const auto& m : SentFrom(from)) {
            if (m.gameId != 288) continue;
            engine::MessageReader* r = host::NewMessageReader(m.bytes);
            // The two leading words are read only to move the reader on; without them the creature
            // id would be taken from the wrong bits.
            r->TakeBits(32);
            r->TakeBits(32);
            Command c{};
            c.creature = r->TakeBits64(64);
            c.command = r->TakeBits(32);
            c.value = r->TakeBits(32);
            // The fields are already copied into c, so the reader can be released here, once for
            // each message decoded.
            r->Release();
            out.push_back(c);
        }
        return out;
    }
};

TEST_F(CommandBarsTest, SummonBarFollowsTheCreatureAndItsEnabledState) {
    ASSERT_NE(g_pDlgPetShortcutBar, nullptr);
    DlgPetShortcutBar& bar = *g_pDlgPetShortcutBar;
    AddEnemy(900, {10, 0, 0}); // the creature's world object record
    // Prompts raised while the enemy was added would otherwise spoil the exact comparison below.
    prompts.clear();
    Deliver(289, [](engine::MessageWriter& w) {
        w.PutBits64(900, 64);
        w.PutBits(3, 8); // guard
    });
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(bar.GetLastMode(), 3);
    EXPECT_EQ(PromptsAfter(2), (std::vector<std::string>{"被动攻击模式"}));
    // A missing slot, object or sprite also gives false, so a false result does not tell a dark
    // button from an absent one.
    const auto lit = [&bar](std::int32_t mode) {
        HUDSlot* slot = bar.GetModeSlot(mode);
        CHUDSprite* sprite = slot && slot->GetObject() ? slot->GetObject()->GetEffectSprite() : nullptr;
        return sprite && sprite->IsVisible();
    };
    EXPECT_TRUE(lit(3));
    EXPECT_FALSE(lit(1) || lit(2));

    std::size_t mark = engine_->Sent().size();
    bar.CommandAggressive();
    auto sent = CommandsFrom(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].creature, 900u);
    // Command 1 sets a mode and carries it in value: aggressive is 2 here, the same number that
    // lit takes.
    EXPECT_EQ(sent[0].command, 1u);
    EXPECT_EQ(sent[0].value, 2u);
    EXPECT_TRUE(lit(2)) << "the commanded mode's button lights, the one before goes out";
    EXPECT_FALSE(lit(3));

    Deliver(293); // disabled: no commands, dismissing still works
    mark = engine_->Sent().size();
    bar.CommandGuard();
    bar.Dismiss();
    sent = CommandsFrom(mark);
    // Two calls but one message: the guard command is held back while disabled, and the dismiss
    // goes out as command 2.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, 2u);

    Deliver(292);
    Deliver(290);
    EXPECT_FALSE(bar.IsVisible());
    mark = engine_->Sent().size();
    bar.CommandCooperative(); // no creature any more
    bar.Dismiss();
    sent = CommandsFrom(mark);
    // Again one message for two calls, this time because the mode command needs a creature and the
    // dismiss does not.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].creature, 0u) << "a dismiss without a creature goes out with id 0";
}

TEST_F(CommandBarsTest, FastRideShowsTheNamedMountAndFollowsItInTheBag) {
    ASSERT_NE(g_pDlgFastRide, nullptr);
    DlgFastRide& ride = *g_pDlgFastRide;
    // Builds the payload of message 724, a 32-bit item template. The returned writer captures
    // templateId by value, so it stays valid after name has returned.
    const auto name = [](std::int32_t templateId) {
        return [templateId](engine::MessageWriter& w) { w.PutBits(static_cast<std::uint32_t>(templateId), 32); };
    };
    Deliver(724, name(74320)); // not in the bag: the slot stays empty
    EXPECT_FALSE(ride.HasMount());

    Equip(2, 4, 74320, "MOUNT-A");
    // The earlier 724 left the slot empty, so the message is delivered again now that the bag
    // holds the item.
    Deliver(724, name(74320));
    ASSERT_TRUE(ride.HasMount());
    // The cast gives null for another kind of object, and the assert then stops the test before
    // GetSlot is read.
    const auto* shown = dynamic_cast<const ItemSlotObject*>(ride.GetSlot()->GetObject());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetSlot(), 4);

    // The mount moves from bag slot 4 to 6: the slot follows it.
    Equip(2, 6, 74320, "MOUNT-A");
    Equip(2, 4, 0); // template 0 empties the slot
    EquipSwap(0, "MOUNT-A", 4, 2, 6);
    // The object is fetched again because the move may have put a different one into the slot.
    shown = dynamic_cast<const ItemSlotObject*>(ride.GetSlot()->GetObject());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetSlot(), 6);

    const std::size_t mark = engine_->Sent().size();
    EXPECT_EQ(ride.Ride(), 1);
    EXPECT_EQ(SentFrom(mark).size(), 1u) << "the bag item is used";

    // The last unit leaves the bag: the slot empties.
    Equip(2, 6, 0);
    EXPECT_FALSE(ride.HasMount());
    // Message 4 is the logout; afterwards the template reads -1, which stands for no mount.
    Deliver(4);
    EXPECT_EQ(ride.GetMountTemplate(), -1);
}

TEST_F(CommandBarsTest, FastRideShowsWithAMountAndMovesWithItsSlot) {
    ASSERT_NE(g_pDlgFastRide, nullptr);
    DlgFastRide& ride = *g_pDlgFastRide;
    EXPECT_FALSE(ride.IsVisible());
    Equip(2, 4, 74320, "MOUNT-A");
    Deliver(724, [](engine::MessageWriter& w) { w.PutBits(74320, 32); });
    ASSERT_TRUE(ride.IsVisible());

    // Pressing the slot grabs the dialog: it follows the cursor until the button is released.
    const HUD_RECT slot = ride.GetSlot()->GetScreenRect();
    // Ten pixels in from the corner, so the press lands on the slot itself.
    const HUD_POSITION grab(slot.pos.x + 10, slot.pos.y + 10);
    const HUD_POSITION from = ride.GetPos();
    engine_->Mouse(engine::kWmMouseMove, grab.x, grab.y);
    // A left click on the slot (pressed and released without moving) rides: the mount item is used.
    std::size_t mark = engine_->Sent().size();
    engine_->Mouse(engine::kWmLButtonDown, grab.x, grab.y);
    Frames(1);
    engine_->Mouse(engine::kWmLButtonUp, grab.x, grab.y);
    Frames(1);
    EXPECT_FALSE(ride.IsMoving());
    EXPECT_EQ(ride.GetPos().x, from.x);
    EXPECT_EQ(SentFrom(mark).size(), 1u) << "a click rides";

    mark = engine_->Sent().size();
    engine_->Mouse(engine::kWmLButtonDown, grab.x, grab.y);
    Frames(1);
    // The press alone starts the move, before the cursor has travelled; in the click above the
    // release had already ended it.
    ASSERT_TRUE(ride.IsMoving());
    engine_->Mouse(engine::kWmMouseMove, grab.x - 100, grab.y - 50);
    Frames(1);
    // The dialog shifts by the cursor's own distance from the grab point, here -100 and -50, and
    // does not jump to the cursor.
    EXPECT_EQ(ride.GetPos().x, from.x - 100);
    EXPECT_EQ(ride.GetPos().y, from.y - 50);
    engine_->Mouse(engine::kWmLButtonUp, grab.x - 100, grab.y - 50);
    Frames(1);
    EXPECT_FALSE(ride.IsMoving());
    EXPECT_TRUE(SentFrom(mark).empty()) << "moving the dialog does not ride";
    // The cursor returns to the grab point with the button up. A dialog still held would go back
    // to from.x, so staying at from.x - 100 shows that the release let go.
    engine_->Mouse(engine::kWmMouseMove, grab.x, grab.y);
    Frames(1);
    EXPECT_EQ(ride.GetPos().x, from.x - 100) << "released: moves no more";

    Deliver(4);
    EXPECT_FALSE(ride.IsVisible());
}

} // namespace
} // namespace autobattletest
