// What other windows use of the spell book and the shortcut bars: the book's slot object of a book
// position with its cool-down, using a slot object from the shortcut bar, and the trump bar's drop.
#include "DialogFixture.h"
#include "GuiInterfaces/combat/DlgShortcutBar.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SpellSlotObject.h"
#include "GuiInterfaces/trumps/TrumpShortcutBar_OnDrop.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "hudlib/HUDDragArgs.h"

namespace shelltest {
namespace {

class SpellBarLinksTest : public DialogFixture {};

TEST_F(SpellBarLinksTest, BookObjectsByPositionAndTheirUse) {
    StartInWorld();
    ASSERT_NE(g_pDlgSpell, nullptr);
    EXPECT_EQ(g_pDlgSpell->FindSpellObject(100), nullptr); // not learned yet
    g_pSpellSpec->LearnSpell(1001, 1);
    g_pSpellSpec->SetSpellCooling(1001, 4.5f);
    EXPECT_EQ(g_pDlgSpell->FindSpellObject(100), nullptr); // the book makes its objects on its messages
    g_pDlgSpell->Rebuild();
    SpellSlotObject* object = g_pDlgSpell->FindSpellObject(100);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetSpellId(), 1001);
    EXPECT_EQ(object->GetCooldownRemaining(), 4.5f);
    EXPECT_EQ(g_pDlgSpell->FindSpellObject(100), object); // the book keeps one object per position
    EXPECT_EQ(g_pDlgSpell->FindSpellObject(200), nullptr);
    g_pSpellSpec->SetSpellCooling(1001, 0);
    DlgSpell::UpdateSpellCooldown(object, 1001);
    EXPECT_EQ(object->GetCooldownRemaining(), 0.0f);

    // The shortcut bar casts the spell (engine message 10 with the spell id).
    const std::size_t before = engine_->Sent().size();
    DlgShortcutBar::UseSlot(object);
    DlgShortcutBar::UseSlot(nullptr);
    ASSERT_EQ(engine_->Sent().size(), before + 1);
    EXPECT_EQ(engine_->Sent().back().engineClass, 10u);
}

TEST_F(SpellBarLinksTest, TrumpSlotDroppedOnTheShortcutBarExchanges) {
    constexpr std::int32_t kDropHandled = 0x4; // the drag result's handled value
    StartInWorld();
    HUDSlot source(nullptr, 1, HUD_RECT());
    source.slotTag = 6;
    source.slotIndex = 2;
    HUDSlot target(nullptr, 2, HUD_RECT());
    target.slotTag = 7;
    target.slotIndex = 9;
    HUDSlot elsewhere(nullptr, 3, HUD_RECT());
    elsewhere.slotTag = 2;

    CHUDDragArgs drop(&source);
    drop.target = &target;
    std::size_t before = SentSize();
    TrumpShortcutBar_OnDrop(&drop);
    EXPECT_TRUE(drop.TestResultFlag(kDropHandled));
    ASSERT_EQ(SentIds(before), std::vector<std::uint32_t>{338});
    const auto& bytes = engine_->Sent().back().bytes;
    const std::vector<std::uint8_t> fields(bytes.begin() + 8, bytes.end());
    EXPECT_EQ(fields, (std::vector<std::uint8_t>{6, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0}));

    for (CHUDWindow* other : {static_cast<CHUDWindow*>(&elsewhere), static_cast<CHUDWindow*>(nullptr)}) {
        CHUDDragArgs refused(&source);
        refused.target = other;
        refused.SetResultFlag(kDropHandled, true);
        before = SentSize();
        TrumpShortcutBar_OnDrop(&refused);
        EXPECT_FALSE(refused.TestResultFlag(kDropHandled));
        EXPECT_TRUE(SentIds(before).empty());
    }
}

} // namespace
} // namespace shelltest
