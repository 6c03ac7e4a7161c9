// The item alteration dialog in the world: page switches and the notices they send, the server's show
// messages, Escape and map changes during an upgrade chant, and where the bag's right-clicks and drops
// put an item (or why they refuse it).
#include <gtest/gtest.h>

#include <functional>

#include "AlterationFixture.h"
#include "GuiInterfaces/items/PanelItemAlterationDrill.h"
#include "GuiInterfaces/items/PanelItemAlterationInlay.h"
#include "GuiInterfaces/items/PanelItemAlterationStoneGetDown.h"
#include "GuiInterfaces/items/PanelItemAlterationStoneMake.h"
#include "GuiInterfaces/items/PanelItemAlterationUpgrade.h"
#include "GuiInterfaces/items/PnlStarLevelInherit.h"
#include "GuiInterfaces/items/BagItemUse.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/screens/DlgMiddlePrompt.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDRoller.h"
#include "platform/VirtualKeys.h"

namespace alterationtest {
namespace {

using Dlg = DlgItemAlteration;
using Notices = std::vector<std::pair<std::uint64_t, int>>;

class ItemAlterationDialogTest : public AlterationFixture {
protected:
    // The global pointer is dereferenced unchecked on each call, so the dialog has to exist before
    // a test body uses this.
    Dlg& D() { return *g_pDlgItemAlteration; }
};

// A notice pairs a page's bit with 2 for closed or 1 for opened. The closed page has to come first
// in the list, since the vectors are compared in order.
TEST_F(ItemAlterationDialogTest, RadioSwitchReportsTheClosedPageThenTheOpenedOne) {
    ASSERT_TRUE(D().IsLoaded());
    // The current length of the send log is the baseline; the checks that follow look at what was
    // sent after it, which is why it is taken anew before each click.
    std::size_t from = SentSize();
    OpenOn(Dlg::kTabDrill);
    EXPECT_TRUE(D().IsVisible());
    EXPECT_EQ(D().GetTab(), Dlg::kTabDrill);
    EXPECT_TRUE(GuiNotices(from).empty()) << "a page opened by the server is not reported";
    from = SentSize();
    ClickOn(D().GetRadio(Dlg::kTabInlay));
    EXPECT_EQ(GuiNotices(from), (Notices{{0x10000, 2}, {0x20000, 1}}));
    EXPECT_TRUE(D().GetInlayPage()->IsVisible());
    EXPECT_FALSE(D().GetDrillPage()->IsVisible());
    from = SentSize();
    ClickOn(D().GetRadio(Dlg::kTabInlay));
    EXPECT_TRUE(GuiNotices(from).empty()) << "the radio of the page shown sends nothing";
    from = SentSize();
    ClickOn(D().GetRadio(Dlg::kTabStoneMake));
    EXPECT_EQ(GuiNotices(from), (Notices{{0x20000, 2}, {0x20000000, 1}}));
}

TEST_F(ItemAlterationDialogTest, ShowMessagesSelectTheirPages) {
    struct Case {
        const char* name;
        std::function<void(AlterationFixture&)> message;
        bool visible;
        int tab;
        // A page opened by a message is not reported itself, so a switch lists just the closing of
        // the drill page that was showing.
        Notices notices;
    };
    // Builds a message with a single value, delayed until the row runs because the dialog must
    // first be open on the drill page.
    const auto value = [](std::uint32_t id, std::uint32_t v) {
        return [id, v](AlterationFixture& f) { f.Game32Public(id, {static_cast<std::int32_t>(v)}); };
    };
    // The take-off message with 0 is the one row with two notices: it first switches from drill to
    // tab 4, which reports drill as closed, and then hides the dialog, which reports tab 4 as
    // closed. The show message with a foreign id must leave drill visible and send nothing.
    const Case cases[] = {
        {"drill 0: the visible page closes, no tab stays", value(434, 0), false, 0, {{0x10000, 2}}},
        {"inlay 1", value(435, 1), true, 2, {{0x10000, 2}}},
        {"upgrade 1", value(436, 1), true, 3, {{0x10000, 2}}},
        {"take-off 0 selects tab 4 before hiding", value(437, 0), false, 0, {{0x10000, 2}, {0x10000000, 2}}},
        {"take-off 1", value(437, 1), true, 4, {{0x10000, 2}}},
        {"stone merge 2 hides", value(695, 2), false, 0, {{0x10000, 2}}},
        {"stone merge 1", value(695, 1), true, 5, {{0x10000, 2}}},
        {"stone merge closed", value(699, 0), false, 0, {{0x10000, 2}}},
        {"show GUI of another id: nothing", [](AlterationFixture& f) { f.ShowGuiPublic(0x20000000, 1); }, true, 1, {}},
        {"show GUI of the inheritance page", [](AlterationFixture& f) { f.ShowGuiPublic(0x40000000, 1); }, true, 6,
         {{0x10000, 2}}},
        {"logout hides", value(4, 0), false, 0, {{0x10000, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOn(Dlg::kTabDrill);
        const std::size_t from = SentSize();
        c.message(*this);
        EXPECT_EQ(D().IsVisible(), c.visible);
        EXPECT_EQ(D().GetTab(), c.tab);
        EXPECT_EQ(GuiNotices(from), c.notices);
        // Walks through the pages so that a switch which shows the new page but forgets to hide
        // the old one fails. For a hidden dialog no page may stay visible.
        for (int tab = 1; tab <= Dlg::kTabCount; ++tab)
            EXPECT_EQ(D().GetPage(tab)->IsVisible(), c.visible && tab == c.tab) << "page " << tab;
        // Hides the dialog so that the next row opens it afresh; the row's baseline is taken after
        // that opening, so notices sent here do not count.
        D().Show(0);
    }
}

TEST_F(ItemAlterationDialogTest, EscapeOrMapChangeDuringAChantCancelsIt) {
    Bag(0, {kSword, 1, kStar + 1});
    Bag(1, {kUpgradeTool, 5});
    OpenOn(Dlg::kTabUpgrade);
    PanelItemAlterationUpgrade* page = D().GetUpgradePage();
    ASSERT_TRUE(PutItemIntoAlterationPage(BagItem(0)));
    ASSERT_EQ(page->GetState(), PanelItemAlterationUpgrade::kReady);
    // The request alone does not start the chant; the page is chanting once message 444 has
    // arrived.
    page->Upgrade();
    Deliver(444);
    ASSERT_TRUE(page->IsChanting());
    std::size_t from = SentSize();
    // The key takes effect in the frame that follows. While the page is chanting, Escape sends the
    // cancel message 447 and leaves the dialog open in the cancelling state.
    Press(platform::VK_ESCAPE);
    Frames(1);
    EXPECT_EQ(SentIds(from), std::vector<std::uint32_t>{447});
    EXPECT_TRUE(D().IsVisible());
    EXPECT_EQ(page->GetState(), PanelItemAlterationUpgrade::kCancelling);
    Press(platform::VK_ESCAPE);
    Frames(1);
    EXPECT_FALSE(D().IsVisible()) << "a second Escape closes the dialog";
    // Delivered while the dialog is hidden, between the two rounds; the second round must still
    // reach the chant afterwards.
    Deliver(441);

    // The second round reuses the sword and tools still lying in slots 0 and 1, and ends the chant
    // by message 43 instead of a key. Here one step does both things: a single 447 goes out and
    // the dialog is hidden.
    OpenOn(Dlg::kTabUpgrade);
    ASSERT_TRUE(PutItemIntoAlterationPage(BagItem(0)));
    page->Upgrade();
    Deliver(444);
    ASSERT_TRUE(page->IsChanting());
    from = SentSize();
    Deliver(43);
    EXPECT_EQ(Sent(447, from).size(), 1u);
    EXPECT_FALSE(D().IsVisible());
    // Slot 0 holds the sword and slot 1 the tools, so both the equipment and the material must be
    // released.
    EXPECT_FALSE(Locked(0)) << "hiding frees the bag slots";
    EXPECT_FALSE(Locked(1));
}

// Each row of the right-click and drop tables: the bag item in slot 0 ends on its page place, or is refused
// with the page's text (a line on the system prompt) or error.
TEST_F(ItemAlterationDialogTest, BagItemsReachTheirPlacesOrAreRefused) {
    struct Case {
        const char* name;
        int tab;
        int location; // 0: right-click on the tab
        // An index inside the drop location, such as the socket for 30 or the place for 49;
        // right-click rows do not use it.
        int target;
        // Runs once the page is open and the bag slots are empty, but before the tested item is
        // put in slot 0. Helper items therefore go to slot 1.
        std::function<void(ItemAlterationDialogTest&)> setup;
        Item item;
        // Judges the page after the attempt, also for refusals. A refused tool row, for example,
        // can demand that the tool locked before is still the one in use.
        std::function<bool(Dlg&)> placed;
        // Left empty, the row demands that no prompt appears. Otherwise this must be the last
        // prompt, and the placement must return 0.
        const char* prompt = "";
        bool systemLine = false;
        const wchar_t* middleRed = L""; // the refusal the middle of the screen shows in red
    };
    // Puts a helper item on the page in advance. The ASSERT_TRUE leaves just the lambda when it
    // fails, so the row goes on and may report follow-up failures.
    const auto putOn = [](int slot, Item item) {
        return [slot, item](ItemAlterationDialogTest& t) { ASSERT_TRUE(PutItemIntoAlterationPage(t.Bag(slot, item))); };
    };
    const auto tools = [](ItemAlterationDialogTest& t) { t.Bag(1, {kUpgradeTool, 4}); };
    // Looks at the main place on each of the six pages, so an item that lands on the wrong page is
    // caught too. Gem making marks an empty place with its own constant, not with a negative
    // number.
    const auto nothing = [](Dlg& d) {
        return d.GetDrillPage()->GetItemBagSlot() < 0 && d.GetInlayPage()->GetEquipmentBagSlot() < 0 &&
               d.GetUpgradePage()->GetEquipmentBagSlot() < 0 && d.GetStoneGetDownPage()->GetEquipmentBagSlot() < 0 &&
               d.GetStoneMakePage()->GetMaterialBagSlot() == PanelItemAlterationStoneMake::kNoSlot &&
               !d.GetStarInheritPage()->HasMain();
    };
    // Fields left out at the end of a row take their defaults, so a short row expects a silent
    // success or a silent refusal. Location 0 sends the item through the right-click path, other
    // values through the drop path.
    const Case cases[] = {
        {"drill: equipment", 1, 0, 0, {}, {kSword, 1, 0, 1}, [](Dlg& d) { return d.GetDrillPage()->GetItemBagSlot() == 0; }},
        {"drill: a potion cannot be drilled", 1, 0, 0, {}, {kPotion}, nothing, "", true},
        {"drill: every socket open", 1, 0, 0, {}, {kBlade, 1, 0, 2}, nothing, "", true},
        {"inlay: equipment", 2, 0, 0, {}, {kSword}, [](Dlg& d) { return d.GetInlayPage()->GetEquipmentBagSlot() == 0; }},
        {"inlay: a gem goes to the first open socket", 2, 0, 0, putOn(1, {kSword, 1, 0, 2}), {kGem40to60},
         [](Dlg& d) { return d.GetInlayPage()->GetGemBagSlot(0) == 0; }},
        {"inlay: a gem without equipment is ignored", 2, 0, 0, {}, {kGem40to60}, nothing},
        {"upgrade: equipment", 3, 0, 0, tools, {kSword, 1, kStar + 1},
         [](Dlg& d) { return d.GetUpgradePage()->GetEquipmentBagSlot() == 0; }},
        {"upgrade: a potion", 3, 0, 0, {}, {kPotion}, nothing, "", true},
        {"upgrade: equipment at the highest star", 3, 0, 0, {}, {kSword, 1, kStar + 12}, nothing, "", false,
         L"已达到最高星级"},
        {"upgrade: time-limited equipment", 3, 0, 0, {}, {kSword, 1, kStar, 0, {}, 0, 3600}, nothing, "", false,
         L"限时物品无法升星"},
        {"upgrade: a tool above the highest", 3, 0, 0, putOn(1, {kSword, 1, kStar + 1}), {kTopTool},
         [](Dlg& d) { return d.GetUpgradePage()->GetLockedTool() == kUpgradeTool; }, "请放入更高级的升星工具"},
        {"upgrade: a higher tool", 3, 0, 0, putOn(1, {kSword, 1, kStar + 1}), {41032, 4},
         [](Dlg& d) { return d.GetUpgradePage()->GetLockedTool() == 41032; }},
        {"upgrade: the guarantee tool", 3, 0, 0, putOn(1, {kSword, 1, kStar + 6}), {kGuarantee, 3},
         [](Dlg& d) { return d.GetUpgradePage()->GetGuaranteeBagSlot() == 0; }},
        {"removal: a tool before a gem is chosen", 4, 0, 0, putOn(1, {kSword, 1, 0, 1, {kGem40up}}), {kPincers},
         [](Dlg& d) { return d.GetStoneGetDownPage()->GetToolBagSlot() < 0; }, "请先选择要摘除的宝石"},
        {"removal: equipment", 4, 0, 0, {}, {kSword},
         [](Dlg& d) { return d.GetStoneGetDownPage()->GetEquipmentBagSlot() == 0; }},
        {"gem making: a gem", 5, 0, 0, {}, {kGem40to60, 3},
         [](Dlg& d) { return d.GetStoneMakePage()->GetMaterialBagSlot() == 0; }},
        {"gem making: a charm before a gem", 5, 0, 0, {}, {kCharm}, nothing, "请先放入宝石"},
        {"gem making: a gem that makes nothing", 5, 0, 0, {}, {kGem40up}, nothing, "该宝石无法继续合成"},
        {"inheritance: the main item", 6, 0, 0, {}, {kHelm65, 1, kStar},
         [](Dlg& d) { return d.GetStarInheritPage()->HasMain(); }},
        {"inheritance: level 40 is too low", 6, 0, 0, {}, {kHelm40}, nothing, "请放入41级或以上的装备"},
        {"drop on 28", 1, 28, 0, {}, {kSword}, [](Dlg& d) { return d.GetDrillPage()->GetItemBagSlot() == 0; }},
        {"drop on 29", 2, 29, 0, {}, {kSword}, [](Dlg& d) { return d.GetInlayPage()->GetEquipmentBagSlot() == 0; }},
        {"drop on socket 1 (30)", 2, 30, 1, putOn(1, {kSword, 1, 0, 2}), {kGem40to60},
         [](Dlg& d) { return d.GetInlayPage()->GetGemBagSlot(1) == 0 && d.GetInlayPage()->GetGemBagSlot(0) < 0; }},
        {"drop on 31", 3, 31, 0, tools, {kSword, 1, kStar}, [](Dlg& d) { return d.GetUpgradePage()->GetEquipmentBagSlot() == 0; }},
        {"drop on 31 at the highest star", 3, 31, 0, {}, {kSword, 1, kStar + 12}, nothing, "", false, L"已达到最高星级"},
        {"drop on 32 without equipment", 3, 32, 0, {}, {kUpgradeTool}, nothing, "请放入更高级的升星工具"},
        {"drop a potion on 33", 3, 33, 0, putOn(1, {kSword, 1, kStar + 6}), {kPotion},
         [](Dlg& d) { return d.GetUpgradePage()->GetGuaranteeBagSlot() != 0; }, "该类物品无法放在这里"},
        {"drop the guarantee tool on 33", 3, 33, 0, putOn(1, {kSword, 1, kStar + 6}), {kGuarantee, 3},
         [](Dlg& d) { return d.GetUpgradePage()->GetGuaranteeBagSlot() == 0; }},
        {"drop on 43", 4, 43, 0, {}, {kSword}, [](Dlg& d) { return d.GetStoneGetDownPage()->GetEquipmentBagSlot() == 0; }},
        {"drop the pincers on 44 before a gem is chosen", 4, 44, 0, putOn(1, {kSword, 1, 0, 1, {kGem40up}}), {kPincers},
         [](Dlg& d) { return d.GetStoneGetDownPage()->GetToolBagSlot() < 0; }, "请先选择要摘除的宝石"},
        {"drop on 45", 5, 45, 0, {}, {kGem40to60, 2}, [](Dlg& d) { return d.GetStoneMakePage()->GetMaterialBagSlot() == 0; }},
        {"drop on 46 after a gem", 5, 46, 0, putOn(1, {kGem40to60, 2}), {kCharm},
         [](Dlg& d) { return d.GetStoneMakePage()->GetCharmBagSlot() == 0; }},
        {"drop on the inheritance material slot (49, index 2)", 6, 49, 2, {}, {kHelm65}, nothing},
        {"drop on the inheritance main slot (49, index 0)", 6, 49, 0, {}, {kHelm65},
         [](Dlg& d) { return d.GetStarInheritPage()->HasMain(); }},
        {"drop on a place of no page", 1, 50, 0, {}, {kSword}, nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one bag, so leftovers from the row before must go before the page opens.
        for (std::uint8_t s = 0; s < 4; ++s) EmptyBagSlot(s);
        OpenOn(c.tab);
        if (c.setup) c.setup(*this);
        // The result is dropped on purpose: prompts raised by opening the page or by the setup
        // must not count for the tested item.
        PromptsAfter();
        // Taken before the question is asked, like the clearing of the roller below, so a system
        // line or red text counts whether the question or the placement raised it.
        const std::size_t lines = SystemLines();
        g_pDlgMiddlePrompt->GetRoller()->Clear();
        const ItemInstanceRecord* item = Bag(0, c.item);
        const int asked = c.location ? CanDropItemIntoAlterationSlot(c.location, 0, c.target)
                                     : CanPutItemIntoAlterationPage(item);
        // Drops the prompts of the question, so the text expected below has to come from the
        // placement itself.
        PromptsAfter();
        const int took = c.location ? DropItemIntoAlterationSlot(c.location, 0, c.target) : PutItemIntoAlterationPage(item);
        // Has to be read before the dialog is hidden at the end of the row, as hiding releases the
        // items.
        const bool ok = c.placed(D());
        EXPECT_TRUE(ok);
        // Rows that expect a prompt skip this check; in the others a system line must appear
        // exactly when the row asks for one.
        if (!*c.prompt) {
            EXPECT_EQ(SystemLines() > lines, c.systemLine) << "the page's refusal text";
        }
        const std::vector<std::string> prompts = PromptsAfter();
        if (*c.prompt) {
            // Guards the back() call below, which is undefined on an empty vector. A failure here
            // ends the whole test, so later rows do not run.
            ASSERT_FALSE(prompts.empty());
            EXPECT_EQ(prompts.back(), c.prompt);
            EXPECT_EQ(took, 0);
        } else {
            // The streamed front() is evaluated just when the check fails, and then the vector has
            // an element.
            EXPECT_TRUE(prompts.empty()) << prompts.front();
        }
        const std::vector<CHUDRoller::Line>& middle = g_pDlgMiddlePrompt->GetRoller()->GetLines();
        if (*c.middleRed) {
            ASSERT_FALSE(middle.empty()) << "the refusal shows in the middle of the screen";
            EXPECT_EQ(middle.back().text, c.middleRed);
            EXPECT_EQ(middle.back().colour, 0xFFFF0000u) << "in red";
            EXPECT_EQ(took, 0);
        } else {
            EXPECT_TRUE(middle.empty());
        }
        // Drops on 45 and 46 are left out of this comparison. For the other rows both calls must
        // return the same number, so a refusal with 0 has to be foreseen by the question.
        if (c.location != 45 && c.location != 46) {
            EXPECT_EQ(asked, took) << "the question answers as the placement";
        }
        EXPECT_EQ(Locked(0), took == 1) << "a placed item's bag slot is locked, a refused one is not";
        D().Show(0);
        // Slot 1 is checked along with slot 0 because the setup may have placed an item from
        // there.
        for (int s = 0; s < 4; ++s) EXPECT_FALSE(Locked(s)) << "hiding frees bag slot " << s;
    }
}

TEST_F(ItemAlterationDialogTest, ALockedItemIsRefusedBeforeAnyPage) {
    // The lock is a flag in the item's own record, which differs from the bag slot lock that a
    // placement sets. The last check shows that the refusal leaves the slot lock unset.
    Bag(0, {kSword, 1, kStar, 0, {}, ItemInstanceRecord::kFlagLocked});
    OpenOn(Dlg::kTabDrill);
    PromptsAfter();
    // Goes through the bag's right-click routing instead of calling the page function directly,
    // because the refusal has to come before the open page is asked.
    RouteBagItemRightClick(g_pDlgPackage->FindSlotByIndex(0), false);
    // Comparing the whole list proves that this is the sole prompt and that the drill page adds no
    // refusal of its own.
    EXPECT_EQ(PromptsAfter(), std::vector<std::string>{"物品已锁定或正在解锁"});
    EXPECT_EQ(D().GetDrillPage()->GetItemBagSlot(), -1);
    EXPECT_FALSE(Locked(0));
}

} // namespace
} // namespace alterationtest
