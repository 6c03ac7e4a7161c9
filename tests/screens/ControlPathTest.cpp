// Control paths into world-screen dialogs, list-view cells and tree views, and the shrink animation
// of hidden dialogs.
#include <gtest/gtest.h>

#include "GuiInterfaces/common/ShrinkToCtrlPanel.h"
#include "common/HudFixture.h"
#include "game/screens/ControlPath.h"
#include "screens/ScreenWorld.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDTreeViewWindow.h"

namespace {

class ControlPathTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // A clock of our own: the tick count in float seconds loses milliseconds once the machine has run
        // for hours, and the flights below are timed to the pixel.
        CHUDEngineHooks hooks = CHUDManager_Instance().GetEngineHooks();
        hooks.engineTime = [] { return 100.0f; };
        CHUDManager_Instance().SetEngineHooks(hooks);
        world_ = new ScreenWorld();
        ASSERT_EQ(CHUDInput_Instance().AddScreen(world_), 1);
        bar_ = AddDialog("DlgShortcutBar", 1, HUD_RECT(400, 700, 300, 60));
        button_ = new CHUDWindow(0, bar_, 20, HUD_RECT(100, 10, 32, 32));
        button_->SetWindowName("BtnBag");
        bar_->AddChild(button_, 20);

        list_ = new CHUDListView(bar_, 21, HUD_RECT(0, 0, 200, 100));
        list_->SetWindowName("List");
        bar_->AddChild(list_, 21);
        list_->SetColumnCount(3);
        for (int c = 0; c < 3; ++c) list_->SetColumnInfo(c, 60, L"", L"");
        for (int row = 0; row < 3; ++row)
            for (int c = 0; c < 3; ++c) {
                cells_[row][c] = new CHUDWindow(0, list_->GetLVWindow(), -1, HUD_RECT(0, 0, 60, 16));
                list_->InsertRow(row, c, cells_[row][c], 0, row == 0 ? -1 : 10 + row * 5); // data -1, 15, 20
            }

        tree_ = new CHUDTreeView(bar_, 22, HUD_RECT(0, 0, 100, 100));
        tree_->SetWindowName("Tree");
        bar_->AddChild(tree_, 22);
    }

    CHUDDialog* AddDialog(const char* name, int id, const HUD_RECT& rect) {
        auto* dialog = new CHUDDialog(nullptr, id, rect);
        dialog->SetWindowName(name);
        dialog->SetLoaded(1);
        world_->AddDialog(dialog);
        dialog->Show(true);
        return dialog;
    }

    ScreenWorld* world_ = nullptr;
    CHUDDialog* bar_ = nullptr;
    CHUDWindow* button_ = nullptr;
    CHUDListView* list_ = nullptr;
    CHUDTreeView* tree_ = nullptr;
    CHUDWindow* cells_[3][3] = {};
};

TEST_F(ControlPathTest, PathsResolveToVisibleControls) {
    const struct {
        const char* path;
        CHUDWindow* expected;
    } cases[] = {
        {"DlgShortcutBar&BtnBag", button_},
        {"&&DlgShortcutBar&&BtnBag&", button_},
        {"DlgShortcutBar", bar_},
        {"DlgShortcutBar&BtnMissing", nullptr},
        {"DlgMissing&BtnBag", nullptr},
        {"&&", nullptr},
        {"DlgShortcutBar&List#C2R7D15", cells_[1][2]}, // the row is not used
        {"DlgShortcutBar&List#C2", cells_[0][2]},      // data stays -1
        {"DlgShortcutBar&List", list_},
        {"DlgShortcutBar&List#C1R0D99", nullptr},
        {"DlgShortcutBar&Tree", tree_->GetTreeWindow()},
        {"DlgShortcutBar&Tree#C1", tree_->GetTreeWindow()},
        {"DlgShortcutBar&BtnBag#x", button_},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolveDialogPath(c.path), c.expected) << c.path;

    button_->Show(false);
    EXPECT_EQ(ResolveDialogPath("DlgShortcutBar&BtnBag"), nullptr);
    button_->Show(true);
    bar_->Show(false);
    EXPECT_EQ(ResolveDialogPath("DlgShortcutBar&BtnBag"), nullptr); // the dialog is hidden
}

TEST_F(ControlPathTest, HiddenDialogsFlyIntoTheirTargetReusingIdleWidgets) {
    CHUDDialog* social = AddDialog("DlgSocial", 2, HUD_RECT(100, 100, 300, 200));
    social->GetPropDynamic().SetString("ShrinkToCtrl", "DlgShortcutBar&BtnBag");
    CHUDDialog* bag = AddDialog("DlgBag", 3, HUD_RECT(600, 100, 200, 200));
    bag->GetPropDynamic().SetString("ShrinkToCtrl", "DlgShortcutBar&BtnBag");
    CHUDDialog* plain = AddDialog("DlgPlain", 4, HUD_RECT(0, 0, 50, 50));

    plain->Show(false); // no property: no flight
    EXPECT_TRUE(world_->GetOverlays().empty());

    social->Show(false);
    ASSERT_EQ(world_->GetOverlays().size(), 1u);
    auto* first = dynamic_cast<ShrinkToCtrlPanel*>(world_->GetOverlays()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(first->GetRect(), HUD_RECT(100, 100, 300, 200));
    EXPECT_EQ(first->GetTarget(), button_);

    bag->Show(false); // the first is still flying: a second widget
    ASSERT_EQ(world_->GetOverlays().size(), 2u);
    social->Show(true);
    social->Show(false); // the same dialog again: its widget restarts
    EXPECT_EQ(world_->GetOverlays().size(), 2u);
    EXPECT_EQ(world_->FindFlyWidget(social), first);

    // Half way after 0.15 s, arrived and hidden at 0.3 s, never smaller than the target.
    first->Start();
    const float start = CHUDManager_Instance().GetTime();
    first->Step(start + 0.15f);
    EXPECT_TRUE(first->IsVisible());
    first->Step(start + 0.31f);
    EXPECT_FALSE(first->IsVisible());
    EXPECT_EQ(first->GetPos(), button_->GetScreenPos());
    EXPECT_EQ(first->GetSize(), button_->GetSize());

    bar_->Show(false); // a hidden target: no flight, and the idle widget stays idle
    bag->Show(true);
    bag->Show(false);
    EXPECT_EQ(world_->GetOverlays().size(), 2u);
    EXPECT_FALSE(first->IsVisible());
}

TEST_F(ControlPathTest, TheFlightCoversItsWayInTimeAndStartsOnTheTargetFinished) {
    CHUDWindow target(0, nullptr, 30, HUD_RECT(400, 100, 20, 10));
    struct Case {
        HUD_POSITION from;
        float at;
        bool visible;
        HUD_POSITION pos;
        HUD_SIZE size;
    };
    const Case cases[] = {
        {{100, 100}, 0.15f, true, {250, 100}, {120, 65}}, // half of 300 px, half the shrink
        {{100, 100}, 0.3f, false, {400, 100}, {20, 10}},  // arrived: hidden, the target's size
        {{100, 100}, 0.5f, false, {400, 100}, {20, 10}},  // no overshoot, never below the target
        {{400, 100}, 0.0f, false, {400, 100}, {220, 120}}, // on the target: hidden at the first step
    };
    for (const Case& c : cases) {
        ShrinkToCtrlPanel panel;
        panel.SetTarget(&target);
        panel.SetPos(c.from);
        panel.SetSize(HUD_SIZE(220, 120));
        panel.Show(true);
        panel.Start();
        panel.Step(CHUDManager_Instance().GetTime() + c.at);
        EXPECT_EQ(panel.IsVisible(), c.visible) << c.at;
        EXPECT_EQ(panel.GetPos(), c.pos) << c.at;
        // Sizes are truncated: a clock a hair short of the step gives one pixel more.
        EXPECT_NEAR(panel.GetSize().width, c.size.width, 1) << c.at;
        EXPECT_NEAR(panel.GetSize().height, c.size.height, 1) << c.at;
        EXPECT_GE(panel.GetSize().width, target.GetSize().width);
    }
}

} // namespace
