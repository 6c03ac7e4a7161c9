// Popup menus: items kept in id order, sub menus beside their item kept on the screen, and the
// find-NPC menu filled from the data layer's entries for the player's level and map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuiInterfaces/maps/DlgMenu_FindNPC.h"
#include "GuiInterfaces/common/MenuBase.h"
#include "GuiInterfaces/common/MenuBaseItem.h"
#include "common/HudFixture.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "host/BitMessage.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPicture.h"

namespace {

// Exercises popup menus through real HUD objects on an active desktop, checking item order,
// geometry, hover behaviour and what a click sets off. The base fixture prepares the styles and
// one screen, and the tests on it build bare menus by hand. The derived fixture adds layout files
// and an entry table, loads them and then creates the find-NPC dialog, so its tests first set a
// player and then call Build. Popups are held by the desktop, which is why the tests ask it, and
// not just the menu, what is open.
class PopupMenuTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        CopyFixture();
        // The style resource is one shared object. If something has already initialised it, this
        // fixture neither loads it again nor takes it down, so ownsRes_ has to be read before the
        // load below.
        ownsRes_ = !CHUDRes_Instance().IsInitialised();
        if (ownsRes_) {
            ASSERT_TRUE(CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml"));
            ASSERT_EQ(CHUDRes_Instance().InitRes(), 1);
        }
        CHUDManager_Instance().SetHUDFolder("HUD\\");
        world_ = AddScreen(2);
        CHUDInput_Instance().SetActiveScreen(2);
    }
    void TearDown() override {
        // Also runs for the plain menu tests, which load no data template themselves.
        FreeDataTemplate();
        HudFixture::TearDown();
        // This fixture's styles are not for the tests that follow (the shell's start keeps loaded ones).
        if (ownsRes_) CHUDRes_Instance().TakeDown();
    }
    // True only when this SetUp loaded the styles; TearDown takes them down on that condition.
    bool ownsRes_ = false;
    static std::vector<std::wstring> Texts(const MenuBase& menu) {
        std::vector<std::wstring> texts;
        for (int i = 0; i < menu.GetItemCount(); ++i) texts.push_back(menu.ItemAt(i)->GetText());
        return texts;
    }

    CHUDDesktop* world_ = nullptr;
};

// Ids arrive as 5, 2, 9, 2 and end as 2, 2, 5, 9, with "b" before "d" because it was added first.
// Indices and positions follow the sorted order, not the order of the AddItem calls: the tops are
// 10, 30, 50 and 70, and the area's height goes from 0 to 4 * 20 = 80.
TEST_F(PopupMenuTest, ItemsStackInIdOrderEqualIdsAfterEarlierOnes) {
    MenuBase menu;
    menu.SetItemArea(HUD_RECT(5, 10, 100, 0));
    menu.SetItemSize(HUD_SIZE(100, 20));
    menu.AddItem(L"a", 5);
    menu.AddItem(L"b", 2);
    menu.AddItem(L"c", 9);
    menu.AddItem(L"d", 2);
    EXPECT_EQ(menu.GetItemIds(), (std::vector<std::int32_t>{2, 2, 5, 9}));
    EXPECT_EQ(Texts(menu), (std::vector<std::wstring>{L"b", L"d", L"a", L"c"}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu.ItemAt(i)->GetIndex(), i);
        EXPECT_EQ(menu.ItemAt(i)->GetPos(), HUD_POSITION(5, 10 + 20 * i));
        EXPECT_EQ(menu.ItemAt(i)->GetSize(), HUD_SIZE(100, 20));
    }
    EXPECT_EQ(menu.GetItemArea().size.height, 80);

    // Four items give the indices 0 to 3, so 4 is one past the end; it and -1 are refused with 0.
    EXPECT_EQ(menu.OpenSubMenuAt(4, 0), 0);
    EXPECT_EQ(menu.OpenSubMenuAt(-1, 0), 0);
    EXPECT_EQ(menu.OpenSubMenuAt(2, 0), 1);
    MenuBase* sub = menu.ItemAt(2)->GetSubMenu();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetUserValue(), &menu);
    // The top is that of item 2, 10 + 2 * 20 = 50. The left edge is 5 - 100 = -95, so nothing is
    // pulled back onto the screen for a menu that has not been popped up.
    EXPECT_EQ(sub->GetPos(), HUD_POSITION(5 - 100, 50));
    // The item already has its sub menu, so a second one is refused with 0.
    EXPECT_EQ(menu.ItemAt(2)->CreateSubMenu(&menu), 0);

    EXPECT_EQ(menu.ClearItems(), 1);
    EXPECT_EQ(menu.GetItemCount(), 0);
    EXPECT_TRUE(menu.GetItemIds().empty());
}

// The item has no height, so the stack ends where it began, at the area's top of 12, and that
// becomes the menu's height.
TEST_F(PopupMenuTest, WithoutItemSizeTheMenuTakesTheStackedEnd) {
    MenuBase menu;
    menu.SetItemArea(HUD_RECT(0, 12, 0, 0));
    menu.AddItem(L"x", 1);
    EXPECT_EQ(menu.GetItemSize(), HUD_SIZE(0, 0));
    EXPECT_EQ(menu.GetSize(), HUD_SIZE(0, 12));
}

TEST_F(PopupMenuTest, SubMenuOpensLeftOfItsItemAndStaysOnTheScreen) {
    struct Case {
        const char* name;
        int subHeight;
        // The second item's top is 500 + 20 + 20 = 540 on a screen 768 high. A height of 200 ends
        // at 740 and fits; 400 would end at 940, so the top moves to 368; 900 would need a top of
        // -132, so it stops at 0.
        int expectedY;
    } cases[] = {
        {"fits below its item", 200, 500 + 40},
        {"moved up to end at the screen's bottom", 400, 768 - 400},
        {"taller than the screen starts at 0", 900, 0},
    };
    for (const Case& c : cases) {
        MenuBase menu;
        menu.SetItemArea(HUD_RECT(0, 20, 100, 0));
        menu.SetItemSize(HUD_SIZE(100, 20));
        menu.SetSize(100, 100);
        menu.AddItem(L"first", 1);
        MenuBaseItem* item = menu.AddItem(L"second", 2);
        // The menu lies to the left of the given point by its own width: 700 - 100 = 600.
        ASSERT_EQ(menu.Popup(HUD_POSITION(700, 500), nullptr, true), 1);
        EXPECT_EQ(menu.GetPos(), HUD_POSITION(600, 500)) << c.name;
        menu.OpenSubMenuAt(item->GetIndex(), 0);
        MenuBase* sub = item->GetSubMenu();
        // The size is changed after the sub menu is made and before the mouse enters, so the
        // expected position holds only if entering the item places the sub menu anew.
        sub->SetSize(80, c.subHeight);
        CHUDEventArgs enter(item, item->GetID(), HUDEvent::MouseEnter);
        item->FireEvent(HUDEvent::MouseEnter, enter);
        EXPECT_EQ(menu.GetOpenSubMenu(), sub) << c.name;
        EXPECT_EQ(sub->GetPos(), HUD_POSITION(600 - 80, c.expectedY)) << c.name;
        EXPECT_TRUE(world_->IsPopup(sub)) << c.name;
        EXPECT_TRUE(world_->IsPopup(&menu)) << c.name;
        // Each case starts without the popups of the one before.
        world_->ClosePopups();
    }
}

TEST_F(PopupMenuTest, LeavingTowardsTheSubMenuKeepsItAndElsewhereRemovesIt) {
    MenuBase menu;
    menu.SetItemArea(HUD_RECT(0, 0, 100, 0));
    menu.SetItemSize(HUD_SIZE(100, 20));
    menu.SetSize(100, 40);
    MenuBaseItem* item = menu.AddItem(L"cat", 1);
    menu.AddItem(L"other", 2);
    menu.OpenSubMenuAt(0, 0);
    MenuBase* sub = item->GetSubMenu();
    sub->SetSize(80, 60);
    menu.PopupAt(HUD_POSITION(400, 300), nullptr);
    CHUDEventArgs enter(item, 1, HUDEvent::MouseEnter), leave(item, 1, HUDEvent::MouseLeave);
    menu.OnItemEnter(&enter);
    ASSERT_EQ(sub->GetPos(), HUD_POSITION(300 - 80, 300));

    // The sub menu covers x 220 to 300 and y 300 to 360. The pointer has to be moved before
    // OnItemLeave, because the same leave event gives both outcomes and only the pointer's place
    // differs.
    HUDOnMouseMove(250, 320); // inside the sub menu
    menu.OnItemLeave(&leave);
    EXPECT_TRUE(world_->IsPopup(sub));
    EXPECT_EQ(menu.GetOpenSubMenu(), sub);

    menu.OnItemEnter(&enter);
    HUDOnMouseMove(600, 600); // away from both
    menu.OnItemLeave(&leave);
    EXPECT_FALSE(world_->IsPopup(sub));
    EXPECT_EQ(menu.GetOpenSubMenu(), nullptr);
    EXPECT_TRUE(world_->IsPopup(&menu));
}

// Adds a small find-NPC setup to the base fixture: two layouts, a table of entries and the dialog
// made from them. The files are written before the data layer and the dialog are started, since
// both read them.
class FindNpcMenuTest : public PopupMenuTest {
protected:
    void SetUp() override {
        PopupMenuTest::SetUp();
        // The hidden button and picture are templates for the rows. The frame starts with height 0
        // and the dialog with 36, so any further height after Build comes from rows of 24.
        WriteFile("HUD/DlgMenu_FindNPC.xml", R"(<HUDDialog id="-1" name="DlgMenu_FindNPC">
  <Rect x="0" y="0" width="140" height="36"/>
  <Style color="10000" background="10000" split="10000" font="10000"/><Visible>0</Visible>
  <Children>
    <HUDFrame id="9001" name="DlgMenu_FindNPC_Frm"><Rect x="6" y="30" width="128" height="0"/><Style color="10000" background="10000" split="10000" font="10000"/></HUDFrame>
    <HUDButton id="9002" name="DlgMenu_FindNPC_Btn"><Rect x="6" y="30" width="128" height="24"/><Style color="10000" background="10000" split="10000" font="10000"/><Visible>0</Visible></HUDButton>
    <HUDPicture id="9003" name="DlgMenu_FindNPC_Pic"><Rect x="10" y="34" width="16" height="16"/><Style color="10000" background="10000" split="10000" font="10000"/><Visible>0</Visible></HUDPicture>
    <HUDButton id="9004" name="DlgMenu_FindNPC_BtnClose"><Rect x="116" y="4" width="18" height="18"/><Style color="10000" background="10000" split="10000" font="10000"/></HUDButton>
  </Children></HUDDialog>)");
        // The sub menu's counterpart, with a base height of 12 and rows of 22.
        WriteFile("HUD/DlgSubMenu_FindNPC.xml", R"(<HUDDialog id="-1" name="DlgSubMenu_FindNPC">
  <Rect x="0" y="0" width="150" height="12"/>
  <Style color="10000" background="10000" split="10000" font="10000"/><Visible>0</Visible>
  <Children>
    <HUDFrame id="9001" name="DlgSubMenu_FindNPC_Frm"><Rect x="6" y="6" width="138" height="0"/><Style color="10000" background="10000" split="10000" font="10000"/></HUDFrame>
    <HUDButton id="9002" name="DlgSubMenu_FindNPC_Btn"><Rect x="6" y="6" width="138" height="22"/><Style color="10000" background="10000" split="10000" font="10000"/><Visible>0</Visible></HUDButton>
    <HUDPicture id="9003" name="Dialog_Pic"><Rect x="9" y="9" width="16" height="16"/><Style color="10000" background="10000" split="10000" font="10000"/><Visible>0</Visible></HUDPicture>
  </Children></HUDDialog>)");
        // The rows are out of category order on purpose, and the last repeats the first, so entry
        // 11 must still show up once. A mapId of -1 fits whatever map the player is on.
        WriteFile("Data/FindNpc.xds", R"(<xds kind="FindNpc">
<row minLevel="1" maxLevel="50" mapId="101" categoryName="功能" categoryId="5" entryName="铁匠" entryId="11" npcId="2" tip="修理"/>
<row minLevel="1" maxLevel="50" mapId="-1" categoryName="传送" categoryId="2" entryName="船夫" entryId="21" npcId="4"/>
<row minLevel="1" maxLevel="50" mapId="101" categoryName="功能" categoryId="5" entryName="药师" entryId="12" npcId="3"/>
<row minLevel="1" maxLevel="50" mapId="102" categoryName="传送" categoryId="2" entryName="守卫" entryId="22" npcId="5"/>
<row minLevel="40" maxLevel="50" mapId="-1" categoryName="仙境" categoryId="9" entryName="仙子" entryId="31" npcId="6"/>
<row minLevel="1" maxLevel="50" mapId="101" categoryName="功能" categoryId="5" entryName="铁匠" entryId="11" npcId="2"/>
</xds>)");
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder_.Path()));
        menu_ = std::make_unique<DlgMenu_FindNPC>(nullptr);
        ASSERT_TRUE(menu_->IsLoaded());
    }
    void TearDown() override {
        // The menu goes first, while the data and the HUD it was built on still exist.
        menu_.reset();
        PopupMenuTest::TearDown();
    }
    // Sets the player by encoding a login message and applying it to the data layer, the way a
    // server's message would arrive. The map code carries an offset: 1000000 + 101 is matched by
    // rows with mapId 101.
    void Player(int level, int mapId) {
        PlayerRecord p;
        p.SetAttr(PlayerRecord::kCharacterId, 77);
        p.SetAttr(PlayerRecord::kLevel, level);
        p.SetAttr(PlayerRecord::kMapCode, 1000000 + mapId);
        engine::MessageWriter* w = host::NewMessageWriter();
        datalayer::PayloadCodec::WritePlayerBody(*w, p, 340);
        engine::MessageReader* r = w->ToReader();
        DataLayerApply(datalayer::msg::kPlayerLogin, r);
        r->Release();
        w->Release();
    }
    // Each category's id, then the ids of its entries.
    std::vector<std::vector<std::int32_t>> Shape() const {
        std::vector<std::vector<std::int32_t>> shape;
        for (int i = 0; i < menu_->GetItemCount(); ++i) {
            const MenuBaseItem* category = menu_->ItemAt(i);
            std::vector<std::int32_t> row{category->GetID()};
            // A category without a sub menu gives a row with its own id alone, which is how the
            // empty item reads as {1}.
            if (const MenuBase* sub = category->GetSubMenu())
                for (std::int32_t id : sub->GetItemIds()) row.push_back(id);
            shape.push_back(row);
        }
        return shape;
    }

    std::unique_ptr<DlgMenu_FindNPC> menu_;
};

// At level 10 on map 102, category 5 has no row left and disappears, while category 2 holds 21 and
// 22. At level 45 on map 103 only the -1 rows remain, and entry 31 joins because its range starts
// at 40. Level 60 is above every maxLevel.
TEST_F(FindNpcMenuTest, BuildKeepsTheEntriesForTheLevelAndMap) {
    struct Case {
        int level, map;
        std::vector<std::vector<std::int32_t>> shape;
    } cases[] = {
        {10, 101, {{2, 21}, {5, 11, 12}}},
        {10, 102, {{2, 21, 22}}},
        {45, 103, {{2, 21}, {9, 31}}},
        {60, 101, {{1}}}, // nothing fits: the one empty item
    };
    for (const Case& c : cases) {
        Player(c.level, c.map);
        // The same menu is built again for each case, so items left from the previous player would
        // show in the shape.
        menu_->Build();
        EXPECT_EQ(Shape(), c.shape) << c.level << " " << c.map;
    }
    // The menu and its frame grew with the categories; entries carry their records and tips.
    Player(10, 101);
    menu_->Build();
    // Growth counts from the layout's height and not from the last build: after four earlier
    // builds it is still 36 + 48 = 84.
    EXPECT_EQ(menu_->GetSize(), HUD_SIZE(140, 36 + 2 * 24));
    EXPECT_EQ(menu_->FindChildByName("DlgMenu_FindNPC_Frm")->GetSize(), HUD_SIZE(128, 48));
    EXPECT_EQ(menu_->ItemAt(1)->GetText(), L"功能");
    EXPECT_TRUE(menu_->IsChild(menu_->ItemAt(0)));
    EXPECT_TRUE(menu_->IsChild(menu_->ItemAt(1)));
    MenuBase* sub = menu_->ItemAt(1)->GetSubMenu();
    ASSERT_NE(sub, nullptr);
    // Two rows and not three, 12 + 44 = 56, as the repeated entry 11 is taken once.
    EXPECT_EQ(sub->GetSize(), HUD_SIZE(150, 12 + 2 * 22));
    const MenuBaseItem* smith = sub->FindItem(11);
    ASSERT_NE(smith->GetRecord(), nullptr);
    EXPECT_EQ(smith->GetRecord()->npcId, 2);
    EXPECT_NE(smith->GetTipsText(), nullptr);
    // This entry's row has no tip, which gives a null text and not an empty one.
    EXPECT_EQ(sub->FindItem(12)->GetTipsText(), nullptr);
    // Icons sit where the template picture sits beside the template button.
    EXPECT_EQ(menu_->ItemAt(1)->GetIcon()->GetPos(), menu_->ItemAt(1)->GetPos() + HUD_POSITION(4, 4));
}

TEST_F(FindNpcMenuTest, EntryClickWalksToTheNpcAndClosesThePopups) {
    Player(10, 101);
    menu_->Build();
    ASSERT_EQ(menu_->PopupAt(HUD_POSITION(900, 100), nullptr), 1);
    MenuBaseItem* category = menu_->FindItem(5);
    CHUDEventArgs enter(category, 5, HUDEvent::MouseEnter);
    category->FireEvent(HUDEvent::MouseEnter, enter);
    MenuBase* sub = category->GetSubMenu();
    ASSERT_TRUE(world_->IsPopup(sub));
    // Overwrites the last event type, so the 23 expected below can only come from the click.
    GuideLabelSystem_Instance().OnGuideEvent(0, 0, nullptr);
    sub->FindItem(12)->Click();
    EXPECT_EQ(GuideLabelSystem_Instance().GetLastEventType(), 23); // the walk to the NPC was asked
    EXPECT_TRUE(world_->GetPopups().empty());
}

// The NPC-list key opens the menu and closes it, every time: a closed popup keeps its own visibility, so
// the key took the closed menu for an open one and did nothing after the first close.
TEST_F(FindNpcMenuTest, TheKeyOpensAndClosesTheMenuEveryTime) {
    Player(10, 101);
    for (int round = 0; round < 3; ++round) {
        menu_->Toggle(HUD_POSITION(900, 100), nullptr);
        EXPECT_TRUE(world_->IsPopup(menu_.get())) << round;
        EXPECT_TRUE(menu_->IsOpen()) << round;
        menu_->Toggle(HUD_POSITION(900, 100), nullptr);
        EXPECT_FALSE(world_->IsPopup(menu_.get())) << round;
        EXPECT_FALSE(menu_->IsOpen()) << round;
    }
    // Closed another way (Escape, its own close button, a click elsewhere): the key opens it again.
    menu_->Toggle(HUD_POSITION(900, 100), nullptr);
    // The desktop closes the menu here without Toggle being called, so the next Toggle must go by
    // whether the menu is really popped up.
    world_->ClosePopups();
    menu_->Toggle(HUD_POSITION(900, 100), nullptr);
    EXPECT_TRUE(menu_->IsOpen());
}

} // namespace
