// The warehouse window: opened and closed by the server together with the bag, moves between storage and
// bag, refused drags, the open-slot request, and the page flags kept per character across logout.
#include <algorithm>

#include "BagFixture.h"
#include "game/slots/ItemSlotObject.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPanel.h"
#include "scene/ActionRules.h"

namespace shelltest {
namespace {

class StorageTest : public BagFixture {
protected:
    // Bag: 30 slots, a sword in slot 0, the rest empty. Storage: 40 slots, pills in slot 0, a helm in slot 1.
    void OpenStorage(int bagSlots = 30) {
        std::vector<std::string> bag(bagSlots, "id=20001,count=1");
        bag[0] = "id=10001,count=1";
        for (int i = 1; i < bagSlots && bagSlots == 30; ++i) bag[i] = "";
        StartWithBag(bagSlots, bag, 40, {"id=20201,count=7", "id=10101,count=1"});
        Game(DlgStorage::kMsgShowControl, {"u32:1"});
        Frames(1);
    }
    static HUDSlot* StorageSlot(int index) { return g_pDlgStorage->GetSlot(index); }
    // Hides the world's shown dialogs but the bag and the storage (the mini map, whose buttons the bag beside a
    // window does not cut, among them), so that only what a test puts there stands at the bag's right.
    void HideOtherDialogs() {
        for (CHUDWindow* dialog : Active()->GetDialogs())
            if (dialog != g_pDlgPackage && dialog != g_pDlgStorage) dialog->Show(0);
    }
};

TEST_F(StorageTest, ServerOpensStorageWithTheBagAndHidingClosesBoth) {
    OpenStorage();
    EXPECT_TRUE(g_pDlgStorage->IsVisible());
    EXPECT_TRUE(g_pDlgPackage->IsVisible());
    const auto& rules = GetActiveRules();
    EXPECT_NE(std::find(rules.begin(), rules.end(), DlgStorage::kRule), rules.end());
    ASSERT_NE(StorageSlot(0)->GetObject(), nullptr);
    EXPECT_TRUE(StorageSlot(39)->IsSlotEnabled());
    EXPECT_FALSE(StorageSlot(40)->IsSlotEnabled());
    EXPECT_EQ(g_pDlgStorage->GetOpenSlotTarget(), StorageSlot(40));

    const std::size_t before = SentSize();
    Game(DlgStorage::kMsgShowControl, {"u32:0"});
    Frames(1);
    EXPECT_FALSE(g_pDlgStorage->IsVisible());
    EXPECT_FALSE(g_pDlgPackage->IsVisible());
    EXPECT_EQ(SentIds(before), std::vector<std::uint32_t>{213});
    EXPECT_EQ(std::find(GetActiveRules().begin(), GetActiveRules().end(), DlgStorage::kRule), GetActiveRules().end());

    // Escape closes it as well.
    Game(DlgStorage::kMsgShowControl, {"u32:1"});
    Frames(1);
    ASSERT_TRUE(g_pDlgStorage->IsVisible());
    CHUDKeyMsg key;
    key.virtualKey = 27;
    g_pDlgStorage->OnKeyDown(key);
    EXPECT_FALSE(g_pDlgStorage->IsVisible());
}

TEST_F(StorageTest, TheBagStandsBesideTheStorageAndGoesBackToItsPlaceAfter) {
    const auto overlap = [](const CHUDWindow* a, const CHUDWindow* b) {
        const HUD_RECT r = a->GetScreenRect(), o = b->GetScreenRect();
        return r.pos.x < o.pos.x + o.size.width && o.pos.x < r.pos.x + r.size.width &&
               r.pos.y < o.pos.y + o.size.height && o.pos.y < r.pos.y + r.size.height;
    };
    OpenStorage();
    ASSERT_TRUE(g_pDlgPackage->IsVisible());
    EXPECT_FALSE(overlap(g_pDlgPackage, g_pDlgStorage));
    const HUD_POSITION beside = g_pDlgPackage->GetPos();

    // Closed with the storage and opened alone, the bag stands at its own place, where the storage was covered.
    Game(DlgStorage::kMsgShowControl, {"u32:0"});
    Frames(1);
    g_pDlgPackage->Show(1);
    Frames(1);
    EXPECT_NE(g_pDlgPackage->GetPos(), beside);
    EXPECT_TRUE(overlap(g_pDlgPackage, g_pDlgStorage));

    // A bag the player has moved since stays where the player put it.
    g_pDlgPackage->Show(0);
    Game(DlgStorage::kMsgShowControl, {"u32:1"});
    Frames(1);
    ASSERT_EQ(g_pDlgPackage->GetPos(), beside);
    g_pDlgPackage->SetPos(HUD_POSITION(beside.x, beside.y + 10));
    Game(DlgStorage::kMsgShowControl, {"u32:0"});
    Frames(1);
    EXPECT_EQ(g_pDlgPackage->GetPos(), HUD_POSITION(beside.x, beside.y + 10));
}

// Beside a window that leaves the bag less room at its right than the bag and a button's strip, the bag goes
// to the screen's edge at its own height and covers that column whole; with room for the strip it stands
// beside the window, level with its top.
TEST_F(StorageTest, TheBagBesideAWindowLeavesNoSliverAtTheScreensEdge) {
    OpenStorage();
    HideOtherDialogs();
    g_pDlgPackage->Show(0);
    const HUD_POSITION home = g_pDlgPackage->GetPos();
    const int screen = CHUDManager_Instance().GetScreenSize().width;
    const int bag = g_pDlgPackage->GetSize().width;
    const int storage = g_pDlgStorage->GetSize().width;
    struct Case {
        int strip;    // what the bag at the storage's right would leave at the screen's edge
        bool atEdge;
    };
    for (const Case& c : {Case{0, true}, Case{10, true}, Case{31, true}, Case{32, false}, Case{60, false}}) {
        SCOPED_TRACE(c.strip);
        const int x = screen - c.strip - bag - DlgPackage::kBesideGap - storage;
        g_pDlgStorage->SetPos(HUD_POSITION(x, home.y + 40));
        ASSERT_LT(x, home.x + bag) << "the storage lies under the bag's own place";
        g_pDlgPackage->Show(1);
        Frames(1);
        EXPECT_EQ(g_pDlgPackage->GetPos(), c.atEdge ? HUD_POSITION(screen - bag, home.y)
                                                    : HUD_POSITION(x + storage + DlgPackage::kBesideGap, home.y + 40));
        g_pDlgPackage->Show(0);
        EXPECT_EQ(g_pDlgPackage->GetPos(), home);
    }
}

// Beside a window, the bag's right edge leaves no strip narrower than a button of another shown window's button
// (half of the mini map's 寻): the bag moves on over each such button, to the screen's edge when that leaves too
// little; a button left wide (the tracker's title bar), a hidden one or one outside the bag's rows keeps it.
TEST_F(StorageTest, TheBagBesideAWindowLeavesNoSliverOfAnothersButton) {
    OpenStorage();
    HideOtherDialogs();
    g_pDlgPackage->Show(0);
    const HUD_POSITION home = g_pDlgPackage->GetPos();
    const HUD_SIZE bag = g_pDlgPackage->GetSize();
    const int screen = CHUDManager_Instance().GetScreenSize().width;
    const int storage = g_pDlgStorage->GetSize().width;
    // Another window straddling the bag's right edge, as the mini map does.
    auto* other = new CHUDDialog(nullptr, 9001, HUD_RECT(0, 0, 300, bag.height));
    ASSERT_EQ(Active()->AddDialog(other), 1);
    other->Show(1);
    struct Case {
        const char* name;
        int edge;                      // the bag's right end beside the storage
        std::vector<HUD_RECT> buttons; // in the other window, x from that end
        bool hidden;
        int right; // where the bag's right end comes to; -1: the screen's edge
    };
    const int place = storage + DlgPackage::kBesideGap + bag.width; // the storage at the screen's left
    const int below = bag.height + 10;                              // the rows under the bag
    const std::vector<Case> cases = {
        {"no button at the edge", place, {{-30, 20, 24, 22}, {2, 20, 24, 22}}, false, place},
        {"a strip of 12: past it", place, {{-12, 20, 24, 22}}, false, place + 12},
        {"the move leaves a strip of the next", place, {{-12, 20, 24, 22}, {4, 50, 24, 22}}, false, place + 28},
        {"a button left 40 wide stays cut", place, {{-12, 20, 52, 22}}, false, place},
        {"a hidden button is none", place, {{-12, 20, 24, 22}}, true, place},
        {"a button under the bag's rows is none", place, {{-12, below, 24, 22}}, false, place},
        {"past it too little is left: the screen's edge", screen - 40, {{-12, 20, 24, 22}}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_pDlgStorage->SetPos(HUD_POSITION(c.edge - place, home.y + 40));
        ASSERT_LT(c.edge - place, home.x + bag.width) << "the storage lies under the bag's own place";
        other->SetPos(HUD_POSITION(c.edge - 100, home.y + 40));
        int id = 1;
        for (const HUD_RECT& r : c.buttons) {
            auto* button = new CHUDButton(other, id++, HUD_RECT(r.pos.x + 100, r.pos.y, r.size.width, r.size.height));
            button->Show(c.hidden ? 0 : 1);
        }
        g_pDlgPackage->Show(1);
        Frames(1);
        EXPECT_EQ(g_pDlgPackage->GetPos().x + bag.width, c.right < 0 ? screen : c.right);
        g_pDlgPackage->Show(0);
        other->RemoveAllChildren();
    }
}

// The storage stands under the mission tracker; the pages the player unfolds raise it only as far as it must
// go to stay above the shortcut bar, and it goes back down when they fold again.
TEST_F(StorageTest, UnfoldedPagesRaiseTheStorageAboveTheShortcutBarAndFoldingLowersIt) {
    OpenStorage();
    std::int32_t lowest = 0;
    ASSERT_TRUE(g_pDlgStorage->GetPropDynamic().GetInt("LowestBottom", lowest));
    const HUD_POSITION home = g_pDlgStorage->GetPos();
    const auto bottom = [] { return g_pDlgStorage->GetPos().y + g_pDlgStorage->GetSize().height; };
    ASSERT_LE(bottom(), lowest) << "page 1 fits under the tracker";
    for (int page = 1; page < DlgStorage::kPageCount; ++page) {
        ClickOn(g_pDlgStorage->GetPageCheck(page));
        SCOPED_TRACE(page);
        EXPECT_LE(bottom(), lowest);
        EXPECT_EQ(g_pDlgStorage->GetPos().x, home.x);
        EXPECT_EQ(g_pDlgStorage->GetPos().y, std::min(home.y, lowest - g_pDlgStorage->GetSize().height));
    }
    EXPECT_LT(g_pDlgStorage->GetPos().y, home.y);
    for (int page = 1; page < DlgStorage::kPageCount; ++page) ClickOn(g_pDlgStorage->GetPageCheck(page));
    EXPECT_EQ(g_pDlgStorage->GetPos(), home);
}

TEST_F(StorageTest, MovesBetweenStorageAndBag) {
    OpenStorage();
    // Right-click: the whole stack to the bag's first free slot.
    std::size_t before = SentSize();
    RightClickOn(StorageSlot(0));
    EXPECT_EQ(SentFields(261, before), (std::vector<std::vector<std::int32_t>>{{4, 0, 2, 1, 7}}));

    // Dragged onto a bag slot; then onto another storage slot.
    before = SentSize();
    Script({{1, [] { ClickOn(BagSlot(5)); }}});
    ClickOn(StorageSlot(1));
    Script({{1, [] { ClickOn(StorageSlot(7)); }}});
    ClickOn(StorageSlot(1));
    EXPECT_EQ(SentFields(261, before), (std::vector<std::vector<std::int32_t>>{{4, 1, 2, 5, 1}, {4, 1, 4, 7, 1}}));

    // A bag item right-clicked while the storage is open goes to the storage's first free slot.
    before = SentSize();
    RightClickOn(BagSlot(0));
    EXPECT_EQ(SentFields(261, before), (std::vector<std::vector<std::int32_t>>{{2, 0, 4, 2, 1}}));
}

TEST_F(StorageTest, FullBagTakesNothingAndRefusedDragsSaySo) {
    OpenStorage(20); // every bag slot holds an item
    std::size_t before = SentSize();
    RightClickOn(StorageSlot(0));
    EXPECT_TRUE(SentFields(261, before).empty());

    // Onto a closed bag slot, then onto an empty spot of the screen: refused, with a prompt each.
    PromptsAfter();
    before = SentSize();
    for (CHUDWindow* target : {static_cast<CHUDWindow*>(BagSlot(25)), static_cast<CHUDWindow*>(nullptr)}) {
        Script({{1,
                 [target] {
                     if (target)
                         ClickOn(target);
                     else
                         ClickAt(EmptySpot());
                 }},
                {3, [] {
                     if (CHUDInput_Instance().IsDragging()) CHUDInput_Instance().OnRightButtonDown(HUD_POSITION(5, 5));
                 }}});
        ClickOn(StorageSlot(1));
    }
    const std::vector<std::string> prompts = PromptsAfter(2);
    EXPECT_TRUE(SentFields(261, before).empty());
    EXPECT_NE(std::find(prompts.begin(), prompts.end(), "这个格子还没有开启"), prompts.end());
    EXPECT_NE(std::find(prompts.begin(), prompts.end(), "不能放在这里"), prompts.end());
}

TEST_F(StorageTest, OpenSlotSendsForTheStorage) {
    OpenStorage();
    Script({{1, [] {
                 if (CHUDMessageBox* box = TopBox()) box->GetButton(0)->Click();
             }}});
    const std::size_t before = SentSize();
    g_pDlgStorage->GetOpenSlotButton()->Click();
    EXPECT_EQ(SentFields(DlgStorage::kMsgRequestOpenSlot, before), (std::vector<std::vector<std::int32_t>>{{4, 40}}));
    // Slot 40 lies on page 2, folded while the character has no page flags yet.
    EXPECT_FALSE(g_pDlgStorage->GetOpenSlotButton()->IsVisible());
    Game(801, {"u32:25"});
    Frames(1);
    EXPECT_EQ(g_pDlgStorage->GetOpenedSlots(), 25);
    EXPECT_TRUE(g_pDlgStorage->GetOpenSlotButton()->IsVisible());
    EXPECT_EQ(g_pDlgStorage->GetOpenSlotButton()->GetScreenPos(), StorageSlot(25)->GetScreenPos());
    g_pDlgStorage->SetOpenedSlots(100);
    EXPECT_FALSE(g_pDlgStorage->GetOpenSlotButton()->IsVisible());
}

TEST_F(StorageTest, PageFlagsSurviveLogoutPerCharacter) {
    ASSERT_TRUE(g_ProfileAccount.Create(root_.File("account.xml")));
    OpenStorage();
    // No flags yet: page 1 only.
    const int folded = g_pDlgStorage->GetSize().height;
    for (int page = 1; page < DlgStorage::kPageCount; ++page) EXPECT_FALSE(g_pDlgStorage->GetPage(page)->IsVisible());
    ClickOn(g_pDlgStorage->GetPageCheck(1));
    ClickOn(g_pDlgStorage->GetPageCheck(3));
    ClickOn(g_pDlgStorage->GetPageCheck(0)); // page 1 cannot be folded
    EXPECT_EQ(g_pDlgStorage->GetPageCheck(0)->GetCheck(), 1);
    EXPECT_TRUE(g_pDlgStorage->GetPage(3)->IsVisible());
    EXPECT_FALSE(g_pDlgStorage->GetPage(2)->IsVisible());
    EXPECT_EQ(g_pDlgStorage->GetSize().height, folded + g_pDlgStorage->GetPage(1)->GetSize().height +
                                                   g_pDlgStorage->GetPage(3)->GetSize().height + 2 * 4);

    Game(4);
    Frames(1);
    EXPECT_FALSE(g_pDlgStorage->IsVisible());
    int flags = 0;
    ASSERT_TRUE(g_ProfileAccount.GetSetting("Char_77_LastStoragePageFlag", flags));
    EXPECT_EQ(flags, 0xB);

    // Back in: the folded page stays folded; another character without a key shows page 1 only.
    Game(3, {"u16:1", "u32:77", "str:Hero", "str:", "str:", "str:"});
    Frames(1);
    EXPECT_EQ(g_pDlgStorage->GetPageCheck(1)->GetCheck(), 1);
    EXPECT_EQ(g_pDlgStorage->GetPageCheck(2)->GetCheck(), 0);
    EXPECT_EQ(g_pDlgStorage->GetPageCheck(3)->GetCheck(), 1);
    Game(4);
    Game(3, {"u16:1", "u32:78", "str:Other", "str:", "str:", "str:"});
    Frames(1);
    for (int page = 1; page < DlgStorage::kPageCount; ++page)
        EXPECT_EQ(g_pDlgStorage->GetPageCheck(page)->GetCheck(), 0) << page;
}

} // namespace
} // namespace shelltest
