// Tooltips (placement, the pool's reference counts, hover) and pop-up menus (menus from XML, cascading
// child menus, the chosen-item event).
#include <string>
#include <vector>

#include "HudCtlFixture.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTips.h"

namespace {

// A tooltip of a given size that records where it was drawn.
class SizedTip : public CHUDTipItem {
public:
    explicit SizedTip(HUD_SIZE size) { size_ = size; }
    int Draw(const HUD_POSITION&) override { return 1; }

protected:
    void GiveBack() override {}
};

TEST(TipPlacement, NearTheCursorAndInsideTheScreen) {
    CHUDManager_Instance().Init(1024, 768, "");
    struct {
        HUD_POSITION cursor;
        HUD_SIZE size;
        HUD_POSITION expected;
    } cases[] = {
        {{100, 100}, {50, 20}, {132, 132}},    // below and right
        {{1000, 100}, {50, 20}, {950, 132}},   // right edge: left of the cursor
        {{1010, 760}, {50, 20}, {960, 740}},   // bottom-right corner: above and left
        {{100, 760}, {50, 20}, {100, 740}},    // bottom: above, at the cursor's x
        {{100, 100}, {2000, 20}, {-488, 132}}, // wider than the screen: centred
        {{100, 100}, {50, 1000}, {100, -116}}, // taller than the screen: centred
    };
    for (const auto& c : cases) {
        SizedTip tip(c.size);
        tip.SetPosition(c.cursor);
        EXPECT_EQ(tip.GetPos().x, c.expected.x) << c.cursor.x << "," << c.cursor.y;
        EXPECT_EQ(tip.GetPos().y, c.expected.y) << c.cursor.x << "," << c.cursor.y;
    }
}

class MenuTipsTest : public HudCtlFixture {
protected:
    void SetUp() override {
        HudCtlFixture::SetUp();
        CHUDInput_Instance().SetActiveScreen(2);
        WriteHUDFile("MenuFixture.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<ChildMenu id="500" name="Top">
  <MenuItem id="1" caption="IDS_OK" tips="IDS_EMPTY"/>
  <MenuItem id="2" caption="IDS_YES" tips="IDS_MENU_TIP">
    <ChildMenu id="501" name="Child">
      <MenuItem id="21" caption="IDS_OK"/>
      <MenuItem id="22" caption="IDS_NO">
        <ChildMenu id="502" name="Grand"><MenuItem id="221" caption="IDS_CANCEL"/></ChildMenu>
      </MenuItem>
    </ChildMenu>
  </MenuItem>
  <MenuItem id="3" caption="IDS_NO" interval="4"/>
</ChildMenu>)");
    }
    void TearDown() override {
        delete menu;
        HudCtlFixture::TearDown();
    }

public:
    void OnChosen(CHUDMenuEventArgs* args) { chosen.push_back({args->senderId, args->itemId}); }

protected:
    // Input through the HUD's entry points (which keep the cursor position).
    static void Move(const HUD_POSITION& p) { HUDOnMouseMove(p.x, p.y); }
    static void Click(const HUD_POSITION& p) {
        HUDOnLeftButtonDown(p.x, p.y);
        HUDOnLeftButtonUp(p.x, p.y);
    }

    // The centre of an item on the screen.
    static HUD_POSITION ItemPoint(CHUDMenu* m, int index) {
        CHUDMenuItem* item = m->GetItem(index);
        const HUD_POSITION at = m->GetPos() + m->GetItemPos(item);
        return HUD_POSITION(at.x + item->GetSize().width / 2, at.y + item->GetSize().height / 2);
    }

    CHUDMenu* menu = nullptr;
    std::vector<std::pair<int, int>> chosen;
};

TEST_F(MenuTipsTest, WindowTipsComeFromThePoolAndGoBackAtTheLastRelease) {
    CHUDObjectPool<CHUDTips>& pool = CHUDManager_Instance().GetTipsPool();
    const std::size_t before = pool.HeldCount();
    auto* dialog = new CHUDDialog(nullptr, 1, HUD_RECT(0, 0, 200, 200));
    ASSERT_EQ(screen->AddDialog(dialog), 1);
    auto* a = new CHUDButton(dialog, 10, HUD_RECT(0, 0, 50, 20));
    auto* b = new CHUDButton(dialog, 11, HUD_RECT(0, 30, 50, 20));
    ASSERT_EQ(a->SetTips(L"一"), 1);
    EXPECT_EQ(pool.HeldCount(), before + 1);
    b->SetTipsText(a->GetTipsText(), 1); // shared
    EXPECT_EQ(a->GetTipsText()->GetRefCount(), 2);
    ASSERT_EQ(a->SetTips(L"二"), 1); // the first is still held by b
    EXPECT_EQ(pool.HeldCount(), before + 2);
    b->SetTipsText(nullptr, 0);
    EXPECT_EQ(pool.HeldCount(), before + 1);
    EXPECT_EQ(b->GetTipsText(), nullptr);
    screen->RemoveDialog(dialog, true);
    EXPECT_EQ(pool.HeldCount(), before);
}

TEST_F(MenuTipsTest, HoveredWindowDrawsItsTipInFront) {
    auto* dialog = new CHUDDialog(nullptr, 1, HUD_RECT(0, 0, 200, 200));
    ASSERT_EQ(screen->AddDialog(dialog), 1);
    auto* button = new CHUDButton(dialog, 10, HUD_RECT(10, 10, 50, 20));
    ASSERT_EQ(button->SetTips(L"提示"), 1);
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    renderer.Flush();
    button->OnHoverUpdate(HUD_POSITION(20, 20));
    EXPECT_EQ(renderer.GetPendingCount(1) + renderer.GetPendingCount(3), 0); // not hovered
    HUDOnMouseMove(20, 20);
    ASSERT_TRUE(button->IsHovered());
    button->EnableTips(0);
    button->OnHoverUpdate(HUD_POSITION(20, 20));
    EXPECT_EQ(renderer.GetPendingCount(1), 0);
    button->EnableTips(1);
    const float depth = renderer.GetDepth();
    button->OnHoverUpdate(HUD_POSITION(20, 20));
    EXPECT_GT(renderer.GetPendingCount(1), 0);
    EXPECT_GT(renderer.GetPendingCount(3), 0); // the text
    EXPECT_EQ(renderer.GetDepth(), depth);     // restored after the tip
    EXPECT_FALSE(renderer.IsDepthLocked());
    renderer.Flush();
}

TEST_F(MenuTipsTest, MenusFromXml) {
    menu = CHUDWidgetFactory_Instance().LoadMenu("MenuFixture.xml");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetID(), 500);
    EXPECT_EQ(menu->GetWindowName(), "Top");
    ASSERT_EQ(menu->GetItemCount(), 3);
    EXPECT_EQ(GetMenuItemText(menu->GetItem(0)), L"确定");
    EXPECT_EQ(menu->GetItem(0)->GetTips(), nullptr); // a key without text gives no tip
    EXPECT_NE(menu->GetItem(1)->GetTips(), nullptr);
    EXPECT_EQ(menu->GetItem(2)->GetExtraHeight(), 4);
    EXPECT_EQ(menu->GetItem(2)->GetSize().height, menu->GetItem(0)->GetSize().height + 4);
    CHUDMenu* child = menu->GetItem(1)->GetChildMenu();
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(menu->GetItem(1)->TestState(CHUDItem::kHasChild));
    ASSERT_NE(child->GetItem(1)->GetChildMenu(), nullptr);
    EXPECT_EQ(child->GetItem(1)->GetChildMenu()->GetID(), 502);

    // A missing "caption" or "name" anywhere, or a broken file, fails the whole load.
    const char* broken[] = {
        R"(<ChildMenu id="1" name="a"><MenuItem id="1" caption="IDS_OK"/><MenuItem id="2"/></ChildMenu>)",
        R"(<ChildMenu id="1"><MenuItem id="1" caption="IDS_OK"/></ChildMenu>)",
        R"(<ChildMenu id="1" name="a"><MenuItem id="1" caption="IDS_OK"><ChildMenu id="2"><MenuItem id="3" caption="IDS_OK"/></ChildMenu></MenuItem></ChildMenu>)",
        R"(<ChildMenu id="1" name="a"><MenuItem caption="IDS_OK"/></ChildMenu>)",
        R"(<Other/>)",
        R"(<ChildMenu id="1" name="a"><MenuItem id="1" caption="IDS_OK">)",
    };
    for (const char* text : broken) {
        WriteHUDFile("MenuBroken.xml", text);
        EXPECT_EQ(CHUDWidgetFactory_Instance().LoadMenu("MenuBroken.xml"), nullptr) << text;
    }
    EXPECT_EQ(CHUDWidgetFactory_Instance().LoadMenu("NoSuchMenu.xml"), nullptr);
    EXPECT_EQ(GetMenuItemText(nullptr), L"");
}

TEST_F(MenuTipsTest, InsertRemoveAndLayout) {
    menu = new CHUDMenu(nullptr, 7, HUD_RECT());
    ASSERT_NE(menu->InsertItem(L"b", 2, 0), nullptr);
    ASSERT_NE(menu->InsertItem(L"a", 1, 0), nullptr);
    ASSERT_NE(menu->InsertItem(L"c", 3, 2), nullptr); // index == count appends
    EXPECT_EQ(menu->InsertItem(L"x", 9, 4), nullptr); // past the count
    EXPECT_EQ(menu->InsertItem(L"x", 9, -1), nullptr);
    ASSERT_EQ(menu->GetItemCount(), 3);
    EXPECT_EQ(menu->GetItem(0)->GetID(), 1);
    EXPECT_EQ(menu->GetItem(2)->GetID(), 3);
    EXPECT_EQ(menu->RemoveItem(3), 0);
    EXPECT_EQ(menu->RemoveItem(1), 1);
    EXPECT_EQ(menu->FindItemByID(2), nullptr);

    // The menu is its widest item plus the background's borders; items share the width.
    menu->InsertItem(L"一个很长的菜单项", 4, 2);
    const int width = menu->GetItem(2)->GetSize().width;
    EXPECT_EQ(menu->GetItem(0)->GetSize().width, width);
    EXPECT_EQ(menu->GetSize().width, width + 16); // 8-pixel borders
    menu->SetFixedWidth(300);
    EXPECT_EQ(menu->GetSize().width, 316);

    // Disabled items are not hit.
    menu->EnableItemByID(1, 0);
    EXPECT_FALSE(menu->IsItemEnabled(menu->GetItem(0)));
    const HUD_POSITION first = menu->GetItemPos(menu->GetItem(0)) + HUD_POSITION(2, 2);
    EXPECT_EQ(menu->ItemFromPoint(first), nullptr);
    menu->EnableAll(1);
    EXPECT_EQ(menu->ItemFromPoint(first), menu->GetItem(0));

    // A hidden item gives up its room and takes it back when shown again.
    const int height = menu->GetSize().height;
    const int itemHeight = menu->GetItem(2)->GetSize().height;
    menu->ShowItemByID(4, 0);
    EXPECT_EQ(menu->GetSize().height, height - itemHeight);
    EXPECT_EQ(menu->GetSize().width, 316) << "the width stays";
    menu->ShowItemByID(4, 1);
    EXPECT_EQ(menu->GetSize().height, height);
}

TEST_F(MenuTipsTest, ChildMenusCascadeAndChoicesReachTheTopHandler) {
    menu = CHUDWidgetFactory_Instance().LoadMenu("MenuFixture.xml");
    ASSERT_NE(menu, nullptr);
    menu->BindNativeEvent(static_cast<MenuTipsTest*>(this), HUDEvent::MenuItem, &MenuTipsTest::OnChosen);
    CHUDMenu* child = menu->GetItem(1)->GetChildMenu();
    CHUDMenu* grand = child->GetItem(1)->GetChildMenu();

    ASSERT_EQ(menu->PopupAt(HUD_POSITION(100, 100), nullptr), 1);
    EXPECT_TRUE(screen->IsPopup(menu));
    Move(ItemPoint(menu, 1));
    ASSERT_TRUE(screen->IsPopup(child));
    EXPECT_EQ(child->GetPos().x, menu->GetPos().x + menu->GetSize().width - 6); // 6 pixels over the edge
    EXPECT_EQ(child->GetPos().y, menu->GetPos().y + menu->GetItemPos(menu->GetItem(1)).y);

    // Into the child: it stays; onto another item of the top menu: it closes.
    Move(ItemPoint(child, 0));
    EXPECT_TRUE(screen->IsPopup(child));
    Move(ItemPoint(menu, 0));
    EXPECT_FALSE(screen->IsPopup(child));

    // Down to the grandchild; a click on an item with a child menu chooses nothing.
    Move(ItemPoint(menu, 1));
    Move(ItemPoint(child, 1));
    ASSERT_TRUE(screen->IsPopup(grand));
    Click(ItemPoint(child, 1));
    EXPECT_TRUE(chosen.empty());
    Move(ItemPoint(grand, 0));
    Click(ItemPoint(grand, 0));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_pair(502, 221)); // the grandchild's id and the item's
    EXPECT_TRUE(screen->GetPopups().empty());
}

TEST_F(MenuTipsTest, MenusStayOnTheScreen) {
    menu = CHUDWidgetFactory_Instance().LoadMenu("MenuFixture.xml");
    ASSERT_NE(menu, nullptr);
    const HUD_SIZE size = menu->GetSize();
    ASSERT_EQ(menu->PopupAt(HUD_POSITION(1020, 760), nullptr), 1);
    EXPECT_EQ(menu->GetPos().x, 1020 - size.width);
    EXPECT_EQ(menu->GetPos().y, 760 - size.height);
    // The child opens to the left of the menu, moved up by all but one item.
    menu->SetPos(HUD_POSITION(1020 - size.width, 760 - menu->GetItemPos(menu->GetItem(2)).y));
    Move(ItemPoint(menu, 1));
    CHUDMenu* child = menu->GetItem(1)->GetChildMenu();
    ASSERT_TRUE(screen->IsPopup(child));
    EXPECT_EQ(child->GetPos().x, menu->GetPos().x - child->GetSize().width + 6);
    const int itemY = menu->GetPos().y + menu->GetItemPos(menu->GetItem(1)).y;
    const int childHeight = child->GetSize().height;
    ASSERT_GT(itemY + childHeight, 768);
    EXPECT_EQ(child->GetPos().y, itemY - childHeight + childHeight / 2);

    // An empty child menu near the bottom moves up by its height (no division by its item count).
    auto* empty = new CHUDMenu(nullptr, 9, HUD_RECT());
    menu->SetChildMenu(2, empty);
    Move(menu->GetPos() + menu->GetItemPos(menu->GetItem(2)) + HUD_POSITION(4, 2));
    ASSERT_TRUE(screen->IsPopup(empty));
    const int emptyY = menu->GetPos().y + menu->GetItemPos(menu->GetItem(2)).y;
    ASSERT_GT(emptyY + empty->GetSize().height, 768);
    EXPECT_EQ(empty->GetPos().y, emptyY - empty->GetSize().height);
}

} // namespace
