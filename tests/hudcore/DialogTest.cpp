#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "ScreenFixture.h"
#include "hudlib/HUDDialogHost.h"
#include "hudlib/HUDStateStore.h"

namespace {

class ListStore : public CHUDStateStore {
public:
    explicit ListStore(std::deque<int> values) : values_(std::move(values)) {}
    void Load(const char*) override {}
    void Save(const char*) override {}
    bool PopInt(int& v) override {
        if (values_.empty()) return false;
        v = values_.front();
        values_.pop_front();
        return true;
    }
    void PushInt(int v) override { written.push_back(v); }
    std::vector<int> written;

private:
    std::deque<int> values_;
};

class NotingScreen : public CHUDDesktop {
public:
    NotingScreen() : CHUDDesktop(6, "Noting") {}
    void OnDialogShowHide(CHUDDialog*, bool shown) override { notices.push_back(shown); }
    std::vector<bool> notices;
};

class BarAll : public IHUDDialogHost {
public:
    bool IsDialogAllowed(CHUDDialog*) override { return false; }
    void NotifyDialogActivated(CHUDDialog*) override {}
};

class Dialogs : public ScreenFixture {};

} // namespace

TEST_F(Dialogs, ShowAndHideFireOnlyOnChangeAndOnlyWhenLoaded) {
    auto* noting = new NotingScreen();
    CHUDInput_Instance().AddScreen(noting);
    TestDialog* dlg = AddDialog(1, HUD_RECT(0, 0, 100, 100), "Dlg", noting);
    std::vector<int> fired, sounds;
    dlg->BindNativeEvent(dlg, HUDEvent::Show, [&](CHUDEventArgs* a) { fired.push_back(a->eventId); });
    dlg->BindNativeEvent(dlg, HUDEvent::Hide, [&](CHUDEventArgs* a) { fired.push_back(a->eventId); });
    CHUDEngineHooks hooks;
    hooks.playSound = [&](int id) { sounds.push_back(id); };
    CHUDManager_Instance().SetEngineHooks(hooks);
    dlg->GetPropDynamic().SetInt("Sound_Show", 31);
    dlg->GetPropDynamic().SetInt("Sound_Hide", 32);

    dlg->Show(0);
    dlg->Show(1);
    EXPECT_TRUE(fired.empty() && sounds.empty()); // not loaded
    dlg->SetLoaded(1);
    dlg->Show(1); // already visible
    dlg->Show(0);
    dlg->Show(0);
    dlg->Show(1);
    EXPECT_EQ(fired, (std::vector<int>{104, 103}));
    EXPECT_EQ(sounds, (std::vector<int>{32, 31}));
    EXPECT_EQ(noting->notices, (std::vector<bool>{false, true}));

    // A show from inside its own show handler fires nothing more.
    int nested = 0;
    dlg->BindNativeEvent(dlg, HUDEvent::Show, [&](CHUDEventArgs*) {
        ++nested;
        dlg->Show(0);
        dlg->Show(1);
    });
    dlg->Show(0);
    dlg->Show(1);
    EXPECT_EQ(nested, 1);

    // A rule that bars the dialog keeps it hidden.
    BarAll bar;
    CHUDDialog::SetDialogHost(&bar);
    dlg->Show(0);
    dlg->Show(1);
    EXPECT_FALSE(dlg->IsVisible());
    CHUDDialog::SetDialogHost(nullptr);
}

TEST_F(Dialogs, HidingActivatesTheFirstVisibleFocusableDialog) {
    TestDialog* a = AddDialog(1, HUD_RECT(0, 0, 10, 10), "A");
    TestDialog* b = AddDialog(2, HUD_RECT(0, 0, 10, 10), "B");
    TestDialog* c = AddDialog(3, HUD_RECT(0, 0, 10, 10), "C");
    a->SetCanFocus(0);
    screen->SetFocusWindow(c);
    c->Show(0);
    EXPECT_EQ(screen->GetFocusWindow(), b);
    b->Show(0);
    EXPECT_EQ(screen->GetFocusWindow(), nullptr);
}

// A window opened from another that the player closes (the mail viewer from the mail box, "CanClose")
// gives the keys back to it when it hides, so the next Escape reaches that window and not a bar at the
// bottom of the screen; when the window it came from is gone, hidden, cannot take the focus or is no
// closeable window (the chat input, which keeps Escape for itself), the first dialog that can takes them as
// before.
TEST_F(Dialogs, HidingGivesTheFocusBackToTheWindowItWasOpenedFrom) {
    TestDialog* bar = AddDialog(1, HUD_RECT(0, 700, 1024, 68), "Bar");
    TestDialog* box = AddDialog(2, HUD_RECT(0, 0, 400, 400), "Box");
    TestDialog* viewer = AddDialog(3, HUD_RECT(380, 26, 330, 378), "Viewer");
    TestDialog* input = AddDialog(4, HUD_RECT(0, 600, 400, 30), "Input");
    for (TestDialog* d : {bar, box, viewer, input}) d->SetLoaded(1);
    for (TestDialog* d : {box, viewer}) d->GetPropDynamic().SetBool("CanClose", true);
    viewer->Show(0);
    box->Show(0);

    box->Show(1);
    EXPECT_EQ(screen->GetFocusWindow(), box);
    viewer->Show(1);
    EXPECT_EQ(screen->GetFocusWindow(), viewer);
    viewer->Show(0);
    EXPECT_EQ(screen->GetFocusWindow(), box) << "the keys went to the bar under the box";
    CHUDKeyMsg escape;
    escape.virtualKey = 27;
    screen->OnKeyDown(escape);
    EXPECT_EQ(box->keys, std::vector<int>{27});
    EXPECT_TRUE(bar->keys.empty());

    // The box hid meanwhile, or cannot take the focus: the first dialog that can.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"hidden", [&] { box->Show(0); }},
        {"no focus", [&] { box->SetCanFocus(0); }},
        {"opened from the input", [&] { viewer->Show(0); screen->ActivateDialog(input); viewer->Show(1); }},
    };
    // The first dialog from the bottom, besides the viewer, that can take the keys.
    const auto firstThatCan = [&] {
        return screen->FindDialogIf(
            [](CHUDWindow* d, void* hiding) { return d != hiding && d->IsVisible() && d->CanFocus(); }, viewer,
            false);
    };
    for (const auto& c : cases) {
        box->SetCanFocus(1);
        box->Show(1);
        viewer->Show(1);
        c.change();
        screen->SetFocusWindow(viewer);
        CHUDWindow* expected = firstThatCan();
        viewer->Show(0);
        EXPECT_EQ(screen->GetFocusWindow(), expected) << c.what;
    }
    // A mini button shown over the box (no "CanClose") hides: the first dialog that can takes the keys, as
    // before, and the box stays where it stands.
    TestDialog* mini = AddDialog(5, HUD_RECT(900, 300, 24, 24), "MiniBtn");
    mini->SetLoaded(1);
    mini->Show(0);
    box->SetCanFocus(1);
    screen->ActivateDialog(box);
    mini->Show(1);
    const auto firstBesidesMini = screen->FindDialogIf(
        [](CHUDWindow* d, void* hiding) { return d != hiding && d->IsVisible() && d->CanFocus(); }, mini, false);
    ASSERT_NE(firstBesidesMini, box);
    mini->Show(0);
    EXPECT_EQ(screen->GetFocusWindow(), firstBesidesMini);

    // The box removed and destroyed while the viewer shows: the viewer does not reach for it.
    box->SetCanFocus(1);
    screen->ActivateDialog(box);
    viewer->Show(1);
    screen->RemoveDialog(box, true);
    CHUDWindow* expected = firstThatCan();
    viewer->Show(0);
    EXPECT_EQ(screen->GetFocusWindow(), expected);
}

TEST_F(Dialogs, AlignmentRandomPlacementAndStoredState) {
    struct Case {
        int flags;
        HUD_POSITION expected;
    };
    const Case cases[] = {
        {0x12, HUD_POSITION(412, 334)}, // centred on both axes (1024 x 768, dialog 200 x 100)
        {0x05, HUD_POSITION(824, 7)},   // right wins over left; y untouched
        {0x09, HUD_POSITION(0, 0)},
        {0x20, HUD_POSITION(5, 668)},
    };
    for (const Case& c : cases) {
        TestDialog dlg(1, HUD_RECT(5, 7, 200, 100), "Dlg");
        dlg.AlignToScreen(c.flags);
        EXPECT_EQ(dlg.GetPos(), c.expected) << c.flags;
    }

    TestDialog wide(1, HUD_RECT(5, 7, 2000, 100), "Wide");
    for (int i = 0; i < 20; ++i) {
        wide.MoveToRandomPos();
        EXPECT_EQ(wide.GetPos().x, 0); // does not fit: placed at 0
        EXPECT_GE(wide.GetPos().y, 0);
        EXPECT_LT(wide.GetPos().y, 768 - 100);
    }

    // Only x and y stored: the dialog moves and keeps the default size.
    TestDialog dlg(1, HUD_RECT(10, 20, 200, 100), "Dlg");
    EXPECT_EQ(dlg.LoadState(), 0); // no store
    auto* store = new ListStore({300, 400});
    dlg.AttachStateStore(store);
    dlg.SetSize(50, 50);
    dlg.LoadState();
    EXPECT_EQ(dlg.GetRect(), HUD_RECT(300, 400, 200, 100));
    dlg.SaveState();
    EXPECT_EQ(store->written, (std::vector<int>{300, 400, 200, 100}));
}
