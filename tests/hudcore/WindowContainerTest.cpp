#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDPanel.h"

namespace {

CHUDMouseMsg Press(int x, int y, int code = CHUDMouseMsg::kLeftDown) {
    CHUDMouseMsg m;
    m.point = HUD_POSITION(x, y);
    m.code = code;
    return m;
}

} // namespace

TEST(HudWindow, DefaultStateRules) {
    CHUDWindow w(1, nullptr, 3, HUD_RECT(50, 0, 100, 20));
    EXPECT_EQ(w.GetState(), CHUDWindow::kDraggable);

    // Presses set the pressed and focus bits and mark the message; through-over windows take nothing.
    CHUDMouseMsg m = Press(0, 0);
    w.OnLeftButtonDown(m);
    EXPECT_EQ(m.handledBy, &w);
    EXPECT_TRUE(w.IsLeftButtonPressed() && w.GetFocus());
    w.OnMouseMove(m);
    EXPECT_TRUE(w.IsHovered());
    w.Enable(0); // disabling clears pressed, hover and focus
    EXPECT_FALSE(w.IsLeftButtonPressed() || w.IsHovered() || w.GetFocus());
    w.SetFocus(1);
    EXPECT_FALSE(w.GetFocus());
    w.Enable(1);

    CHUDWindow through(1, nullptr, 4, HUD_RECT(0, 0, 10, 10));
    through.SetThroughOver(1);
    CHUDMouseMsg t = Press(1, 1);
    through.OnLeftButtonDown(t);
    EXPECT_EQ(t.handledBy, nullptr);
    EXPECT_FALSE(through.IsLeftButtonPressed());
    HUD_POSITION local;
    EXPECT_EQ(through.WindowFromPoint(HUD_POSITION(1, 1), local), nullptr);

    // Keys are taken only with key input enabled.
    CHUDKeyMsg k;
    w.OnKeyDown(k);
    EXPECT_EQ(k.handledBy, nullptr);
    w.EnableKeyInput(1);
    w.OnKeyDown(k);
    EXPECT_EQ(k.handledBy, &w);

    // Hidden windows fail the hit test; edges are inside.
    EXPECT_TRUE(w.HitTest(HUD_POSITION(150, 20)));
    w.Show(0);
    EXPECT_FALSE(w.HitTest(HUD_POSITION(60, 10)));

    CHUDManager_Instance().Init(1024, 768, "");
    EXPECT_EQ(w.GetRightMargin(), 874);
}

TEST(HudContainer, ChildrenIdsAndLookups) {
    CHUDContainer root(nullptr, 1, HUD_RECT(0, 0, 200, 200));
    auto* a = new CHUDWindow(1, &root, -1, HUD_RECT(0, 0, 10, 10));
    auto* b = new CHUDWindow(1, &root, -1, HUD_RECT(0, 0, 10, 10));
    EXPECT_EQ(a->GetID(), 40000);
    EXPECT_EQ(b->GetID(), 40001);
    EXPECT_EQ(root.GetChildCount(), 2);

    auto* inner = new CHUDContainer(&root, 7, HUD_RECT(0, 0, 50, 50));
    auto* deep = new CHUDWindow(1, inner, 8, HUD_RECT(0, 0, 5, 5));
    deep->SetWindowName("Same");
    auto* direct = new CHUDWindow(1, &root, 9, HUD_RECT(0, 0, 5, 5));
    direct->SetWindowName("Same");
    EXPECT_EQ(root.FindWindowByName("Same"), direct); // direct children first
    EXPECT_EQ(root.FindWindowByID(8), deep);
    EXPECT_EQ(root.FindChildByID(-1), nullptr);

    // A second child with a used id is refused and stays outside the list.
    CHUDWindow refused(1, &root, 9, HUD_RECT());
    EXPECT_EQ(root.GetChildCount(), 4);
    EXPECT_FALSE(root.IsChild(&refused));

    // Removing the focus child clears the reference; deleting a child directly unlinks it.
    root.SetFocusChild(b);
    root.RemoveChild(b);
    EXPECT_EQ(root.GetFocusChild(), nullptr);
    delete direct;
    EXPECT_EQ(root.GetChildCount(), 2);
    EXPECT_EQ(root.FindWindowByName("Same"), deep);

    // Made with id -1 where a layout's own children hold the next ids: the window takes the first free id
    // and is listed.
    new CHUDWindow(1, &root, 40002, HUD_RECT());
    new CHUDWindow(1, &root, 40003, HUD_RECT());
    auto* skipped = new CHUDWindow(1, &root, -1, HUD_RECT());
    EXPECT_EQ(skipped->GetID(), 40004);
    EXPECT_TRUE(root.IsChild(skipped));
}

TEST(HudContainer, MouseRouting) {
    ProbeLog log;
    CHUDContainer root(nullptr, 1, HUD_RECT(100, 100, 200, 200));
    root.SetClientOffset(HUD_POSITION(5, 5));
    auto* under = new ProbeWindow(&root, 2, HUD_RECT(10, 10, 50, 50), "under", &log);
    auto* over = new ProbeWindow(&root, 3, HUD_RECT(30, 30, 50, 50), "over", &log);

    // Overlap: the later child takes it, with the point made relative to it.
    CHUDMouseMsg m = Press(40, 40); // container coordinates; child space is (35, 35)
    root.OnLeftButtonDown(m);
    EXPECT_EQ(m.handledBy, over);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].window, "over");
    EXPECT_EQ(log.entries[0].point, HUD_POSITION(5, 5));
    EXPECT_EQ(root.GetFocusChild(), over);

    // A disabled child swallows the press without any state change.
    log.Clear();
    under->Enable(0);
    CHUDMouseMsg d = Press(20, 20);
    root.OnLeftButtonDown(d);
    EXPECT_EQ(d.handledBy, under);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(under->IsLeftButtonPressed());
    EXPECT_EQ(root.GetFocusChild(), over);

    // Empty space: the focused child loses the focus to the container.
    CHUDMouseMsg e = Press(190, 190);
    root.OnLeftButtonDown(e);
    EXPECT_EQ(root.GetFocusChild(), nullptr);
    EXPECT_FALSE(over->GetFocus());
    EXPECT_TRUE(root.GetFocus());
    EXPECT_EQ(e.handledBy, &root);

    // Through-over: children still take presses, empty space is not taken and no focus moves.
    CHUDContainer through(nullptr, 1, HUD_RECT(0, 0, 100, 100));
    through.SetThroughOver(1);
    auto* child = new ProbeWindow(&through, 2, HUD_RECT(0, 0, 10, 10), "child", &log);
    CHUDMouseMsg c = Press(5, 5);
    through.OnLeftButtonDown(c);
    EXPECT_EQ(c.handledBy, child);
    CHUDMouseMsg empty = Press(50, 50);
    through.OnLeftButtonDown(empty);
    EXPECT_EQ(empty.handledBy, nullptr);
    EXPECT_FALSE(through.GetFocus());
    HUD_POSITION local;
    EXPECT_EQ(through.WindowFromPoint(HUD_POSITION(50, 50), local), nullptr);

    // Hover follows the child under the cursor and leaves on empty space.
    log.Clear();
    CHUDMouseMsg mv = Press(40, 40, CHUDMouseMsg::kMove);
    root.OnMouseMove(mv);
    CHUDMouseMsg away = Press(190, 190, CHUDMouseMsg::kMove);
    root.OnMouseMove(away);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"over:Enter", "over:Leave"}));
    EXPECT_EQ(root.GetHoverChild(), nullptr);
}

TEST(HudPanel, EventsOnlyOnceLoadedAndOnChange) {
    CHUDContainer root(nullptr, 1, HUD_RECT(0, 0, 100, 100));
    auto* panel = new CHUDPanel(&root);
    EXPECT_EQ(panel->GetID(), 40000);
    EXPECT_STREQ(panel->GetClassName(), "CHUDPanel");
    EXPECT_STREQ(root.GetClassName(), "CHUDContainer");
    std::vector<int> fired;
    panel->BindNativeEvent(panel, HUDEvent::PanelShow, [&](CHUDEventArgs* a) { fired.push_back(a->eventId); });
    panel->BindNativeEvent(panel, HUDEvent::PanelHide, [&](CHUDEventArgs* a) { fired.push_back(a->eventId); });
    panel->Show(0);
    panel->Show(1);
    EXPECT_TRUE(fired.empty()); // never loaded
    panel->SetLoaded(1);
    panel->Show(1); // already visible
    panel->Show(0);
    panel->Show(1);
    EXPECT_EQ(fired, (std::vector<int>{106, 105}));
}
