// The titles page of the sociality window: the tree of titles by type from the sample data's titles and
// the owned ones of message 460, the check box, the selection kept by id, the use request and the spells
// a title grants.
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "GuiInterfaces/social/DlgSociality.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/common/PanelTitleReplace.h"
#include "game/slots/SpellSlotObject.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/TitleTemplate.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeItem.h"

namespace shelltest {
namespace {

// The helpers split the work into server messages going in (Own), a copy of what the tree shows
// (Tree), user selection (Select and SelectItem) and requests going out (UseRequests). Own runs a
// frame after its message, so the tree can be read as soon as it returns.
class TitleReplaceTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        StartInWorld();
        panel = g_pPanelTitleReplace;
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // panel and its tree without checking them again.
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->GetTree(), nullptr);
        // The attribute count is zero, so this message sets just the four strings. The third, 赵灵儿,
        // is the text that the name of title 100 takes in the first test.
        Game(3, {"u16:0", "str:李逍遥", "str:", "str:赵灵儿", "str:"});
        Game(776, {"u16:1", "u16:23", "u32:21"}); // wears title 21
        Frames(1);
    }
    void Own(const std::vector<int>& ids) {
        std::vector<std::string> fields = {"u16:" + std::to_string(ids.size())};
        for (int id : ids) fields.push_back("u32:" + std::to_string(id));
        Game(460, fields);
        Frames(1);
    }
    // Each root's caption and its children's title ids, in tree order.
    std::vector<std::pair<std::wstring, std::vector<int>>> Tree() const {
        std::vector<std::pair<std::wstring, std::vector<int>>> out;
        CHUDTree* tree = panel->GetTree();
        for (int r = 0; r < tree->GetItemCount(); ++r) {
            CHUDTreeItem* root = tree->GetItem(r);
            std::vector<int> ids;
            // A child item's data holds its title id. Captions and ids are copied out, so the
            // result stays valid when the panel rebuilds its tree.
            for (CHUDTreeItem* child : root->GetChildren()) ids.push_back(child->GetData());
            out.emplace_back(root->GetText(), ids);
        }
        return out;
    }
    void Select(int titleId) {
        // The lookup yields null for a title that the tree does not list, and the id is added to
        // the failure text because several tests select more than one title.
        CHUDTreeItem* item = panel->FindTitleItem(titleId);
        ASSERT_NE(item, nullptr) << titleId;
        SelectItem(item);
    }
    void SelectItem(CHUDTreeItem* item) {
        // The item is marked in the tree first, and the event fired by hand then hands the same
        // item to the panel. Taking an item instead of an id lets a test choose a type root, which
        // has no title id to look up.
        panel->GetTree()->SelectItem(item);
        CHUDItemEventArgs args(panel->GetTree(), panel->GetTree()->GetID(), HUDEvent::SelectedItem);
        args.item = item;
        panel->GetTree()->FireNativeEvent(HUDEvent::SelectedItem, args);
    }
    std::vector<std::uint32_t> UseRequests(std::size_t from) const {
        std::vector<std::uint32_t> ids;
        for (std::size_t i = from; i < engine_->Sent().size(); ++i) {
            const host::SentMessage& m = engine_->Sent()[i];
            // Reading up to byte 11 needs at least 12 bytes, so shorter messages are skipped along
            // with those of another class or id.
            if (m.engineClass != 6 || m.gameId != PanelTitleReplace::kMsgUseTitle || m.bytes.size() < 12) continue;
            // The id is stored low byte first: title 5 arrives as 5, 0, 0, 0. The highest byte is
            // made unsigned before the shift, because a value of 128 or more shifted by 24 would
            // not fit a signed int.
            ids.push_back(m.bytes[8] | m.bytes[9] << 8 | m.bytes[10] << 16 |
                          static_cast<std::uint32_t>(m.bytes[11]) << 24);
        }
        return ids;
    }

    PanelTitleReplace* panel = nullptr;
};

TEST_F(TitleReplaceTest, TreeListsTitlesByTypeInIdOrderWithOwnedAndWornColours) {
    Own({21, 5, 31, 100});
    const auto tree = Tree();
    // All eight type roots are present even when one has no children, as the empty last root below
    // shows. That lets the test address the types by fixed index.
    ASSERT_EQ(tree.size(), 8u);
    EXPECT_EQ(tree[0].first, GetHUDString("IDS_TITLE_TYPE_CAMP"));
    EXPECT_EQ(tree[7].first, GetHUDString("IDS_TITLE_TYPE_GAMEVIP"));
    EXPECT_EQ(tree[1].second, (std::vector<int>{5, 8, 301})); // ascending whatever the data order
    EXPECT_EQ(tree[3].second, (std::vector<int>{11, 41}));
    EXPECT_EQ(tree[7].second, std::vector<int>{}) << "602 is listed only while owned";
    EXPECT_EQ(panel->FindTitleItem(900), nullptr) << "type 8 is never listed";

    CHUDTreeItem* owned = panel->FindTitleItem(5);
    CHUDTreeItem* notOwned = panel->FindTitleItem(8);
    // Title 21 is both owned and worn, so this shows that the worn colour takes precedence over
    // the owned one.
    CHUDTreeItem* worn = panel->FindTitleItem(21);
    EXPECT_EQ(owned->GetTextColor(), PanelTitleReplace::kColorOwned);
    EXPECT_EQ(notOwned->GetTextColor(), PanelTitleReplace::kColorNotOwned);
    EXPECT_EQ(worn->GetTextColor(), PanelTitleReplace::kColorWorn);
    EXPECT_EQ(owned->GetText(), L"新兵" + GetHUDString("IDS_TITLE_ITEM_CANUSED"));
    EXPECT_EQ(notOwned->GetText(), L"百夫长" + GetHUDString("IDS_TITLE_ITEM_UNUSED"));
    EXPECT_EQ(panel->FindTitleItem(100)->GetText(), L"赵灵儿的夫君" + GetHUDString("IDS_TITLE_ITEM_CANUSED"));
    EXPECT_EQ(panel->GetCurrentLabel()->GetCaption(), GetHUDString("IDS_TITLE_REPLACE_CURRENT") + L"江湖侠客");
}

TEST_F(TitleReplaceTest, CheckedBoxKeepsOwnedTitlesAndTheirRootsOnly) {
    Own({21, 5, 602});
    // Setting the check and telling the panel are two steps here: the state changes first, and the
    // event that follows makes the panel filter its tree by it.
    panel->GetCheckBox()->SetCheck(1);
    CHUDEventArgs checked(panel->GetCheckBox(), panel->GetCheckBox()->GetID(), HUDEvent::Checked);
    panel->GetCheckBox()->FireNativeEvent(HUDEvent::Checked, checked);
    const auto tree = Tree();
    // Roots without an owned title disappear, so the indexes shift: the rank root, second in the
    // full tree, is now first. Title 602 appears because it is owned here.
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].first, GetHUDString("IDS_TITLE_TYPE_RANK"));
    EXPECT_EQ(tree[0].second, std::vector<int>{5});
    EXPECT_EQ(tree[1].second, std::vector<int>{21});
    EXPECT_EQ(tree[2].second, std::vector<int>{602});
    EXPECT_EQ(panel->FindTitleItem(5)->GetText(), L"新兵") << "no owned mark while only owned titles show";
}

TEST_F(TitleReplaceTest, UseSendsTheSelectedOwnedTitleAndSelectionSurvivesRebuilds) {
    Own({21, 5});
    Select(5);
    EXPECT_EQ(panel->GetSelectedId(), 5);
    EXPECT_EQ(panel->GetNewTitleLabel()->GetCaption(), L"新兵");
    ASSERT_TRUE(panel->GetUseButton()->IsEnable());
    const std::size_t from = SentSize();
    // The same arguments serve again for the second click at the end of the test, when no title is
    // selected.
    CHUDEventArgs click(panel->GetUseButton(), panel->GetUseButton()->GetID(), HUDEvent::Click);
    panel->GetUseButton()->FireNativeEvent(HUDEvent::Click, click);
    EXPECT_EQ(UseRequests(from), std::vector<std::uint32_t>{5});

    // A title gained elsewhere rebuilds the tree; the selection stays on title 5.
    Game(461, {"u32:8", "u32:1", "u32:0"});
    Frames(1);
    // The item is looked up again after the rebuild instead of reusing an earlier pointer, since
    // what has to survive is the title id and not the tree item.
    EXPECT_EQ(panel->GetTree()->GetSelectedItem(), panel->FindTitleItem(5));
    EXPECT_EQ(panel->FindTitleItem(8)->GetTextColor(), PanelTitleReplace::kColorOwned);

    // The worn title and a title not owned cannot be used.
    Select(21);
    EXPECT_FALSE(panel->GetUseButton()->IsEnable());
    Select(301);
    EXPECT_FALSE(panel->GetUseButton()->IsEnable());

    // A type root clears the details; use then sends nothing.
    SelectItem(panel->GetTree()->GetItem(0));
    // A type root is not a title, so the selected id goes back to kNoTitle instead of staying at
    // 301.
    EXPECT_EQ(panel->GetSelectedId(), PanelTitleReplace::kNoTitle);
    EXPECT_TRUE(panel->GetNewTitleLabel()->GetCaption().empty());
    const std::size_t after = SentSize();
    // The click is fired at the button by hand, so the empty result shows that a click event
    // reaching it with no title selected sends no request.
    panel->GetUseButton()->FireNativeEvent(HUDEvent::Click, click);
    EXPECT_TRUE(UseRequests(after).empty());
}

TEST_F(TitleReplaceTest, GrantedSpellsFillTheirSlotsFromTheSpellBook) {
    // The order matters: the spells are learnt, the book then builds their objects, and selecting
    // the title puts those objects into the slots.
    g_pSpellSpec->LearnSpell(1001, 1);
    g_pSpellSpec->LearnSpell(2001, 1);
    ASSERT_NE(g_pDlgSpell, nullptr);
    g_pDlgSpell->Rebuild(); // the book's objects, as its spell-book message makes them
    Own({21});
    Select(21); // entries 0 and 1 grant spells 1001 and 2001; entry 2 is another kind
    ASSERT_NE(panel->GetSlot(0)->GetObject(), nullptr);
    ASSERT_NE(panel->GetSlot(1)->GetObject(), nullptr);
    // Starting at 2 includes the entry of another kind, which must not take up a slot of its own.
    for (int i = 2; i < PanelTitleReplace::kSlotCount; ++i) EXPECT_EQ(panel->GetSlot(i)->GetObject(), nullptr) << i;
    // The slot's index is not its position in the panel: slots 0 and 1 carry 100 and 200.
    EXPECT_EQ(panel->GetSlot(0)->slotIndex, 100);
    EXPECT_EQ(panel->GetSlot(1)->slotIndex, 200);
    EXPECT_EQ(panel->GetSlot(0)->IsSlotEnabled(), 1) << "an owned title's spells can be used";

    // The server's cool-down notice refreshes the spell's object that the slot shows.
    g_pSpellSpec->SetSpellCooling(1001, 5);
    // The notice carries nothing but the spell id, so the remaining time has to come from the
    // spell data, which is why the cooling is set before it is sent.
    Game(207, {"u32:1001"});
    Frames(1);
    auto* spell = dynamic_cast<SpellSlotObject*>(panel->GetSlot(0)->GetObject());
    ASSERT_NE(spell, nullptr);
    // The check is for more than zero and not for exactly 5, because a frame has run since the
    // cooling was set.
    EXPECT_GT(spell->GetCooldownRemaining(), 0.0f);

    Select(8); // not owned, no spells: every slot empty and off
    // The loop starts at 0 because slots 0 and 1 were filled by title 21 and have to be emptied
    // again by the new selection.
    for (int i = 0; i < PanelTitleReplace::kSlotCount; ++i) {
        EXPECT_EQ(panel->GetSlot(i)->GetObject(), nullptr) << i;
        EXPECT_EQ(panel->GetSlot(i)->IsSlotEnabled(), 0) << i;
    }
}

TEST_F(TitleReplaceTest, MarriedTitleNamesTakeOnlyTheirOneText) {
    PlayerRecord player;
    player.titleText = "赵灵儿";
    TitleTemplate t;
    t.id = 101;
    t.name = "%s的娘子";
    // The player's title text replaces %s, giving 赵灵儿的娘子. Without a player the text is empty and
    // the rest of the name remains, as the next check shows.
    EXPECT_EQ(PanelTitleReplace::TitleName(t, &player), L"赵灵儿的娘子");
    EXPECT_EQ(PanelTitleReplace::TitleName(t, nullptr), L"的娘子");
    // A damaged name from data prints nothing for conversions that do not match the one text or have none.
    t.name = "%d%n%s%s的娘子";
    // The leading %d uses up the one text without printing it, so both %s find none left and 赵灵儿
    // does not appear although the player has it. Just the plain characters at the end remain.
    EXPECT_EQ(PanelTitleReplace::TitleName(t, &player), L"的娘子");
    // With the same damaged name and another id, the name comes back unchanged, so it is the id
    // that decides whether a name is treated as a format.
    t.id = 21;
    EXPECT_EQ(PanelTitleReplace::TitleName(t, &player), L"%d%n%s%s的娘子") << "other titles are not formats";
}

} // namespace
} // namespace shelltest
