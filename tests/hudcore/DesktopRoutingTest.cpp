#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ScreenFixture.h"

namespace {

class ScreenRouting : public ScreenFixture {};

} // namespace

TEST_F(ScreenRouting, ZOrderKeepsStayOnTopDialogsLast) {
    std::vector<TestDialog*> plain;
    for (const char* name : {"Top", "Top2"}) {
        auto* top = new TestDialog(name[3] ? 101 : 100, HUD_RECT(0, 0, 10, 10), name);
        top->SetStayOnTop(1);
        ASSERT_EQ(screen->AddDialog(top), 1);
    }
    for (int i = 0; i < 40; ++i) plain.push_back(AddDialog(i, HUD_RECT(0, 0, 10, 10), "D" + std::to_string(i)));
    TestDialog sameId(5, HUD_RECT(), "SameId");
    EXPECT_EQ(screen->AddDialog(&sameId), 0); // another object, but the id is in use
    auto* anon1 = new TestDialog(-1, HUD_RECT(), "A1");
    auto* anon2 = new TestDialog(-1, HUD_RECT(), "A2");
    EXPECT_EQ(screen->AddDialog(anon1), 1);
    EXPECT_EQ(screen->AddDialog(anon2), 1);
    screen->RemoveDialog(anon1, true);
    screen->RemoveDialog(anon2, true);

    EXPECT_EQ(screen->RaiseDialog(plain[7]), 1);
    std::string expected;
    for (int i = 0; i < 40; ++i)
        if (i != 7) expected += "D" + std::to_string(i) + " ";
    expected += "D7 Top Top2 ";
    std::string names;
    for (CHUDWindow* w : screen->GetDialogs()) names += w->GetWindowName() + " ";
    EXPECT_EQ(names, expected);
}

TEST_F(ScreenRouting, PressReachesTheTopmostControlAndMovesFocus) {
    TestDialog* back = AddDialog(1, HUD_RECT(100, 100, 300, 200), "Back");
    TestDialog* front = AddDialog(2, HUD_RECT(200, 150, 300, 200), "Front");
    auto* btn = new ProbeWindow(front, 10, HUD_RECT(10, 30, 50, 20), "Btn", &log);
    auto* backBtn = new ProbeWindow(back, 11, HUD_RECT(10, 30, 50, 20), "BackBtn", &log);

    EXPECT_EQ(HUDOnLeftButtonDown(215, 185), 1); // front dialog (200,150) + button (10,30) + (5,5)
    EXPECT_EQ(HUDOnLeftButtonUp(215, 185), 1);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"Btn:LDown", "Btn:LUp"}));
    EXPECT_EQ(log.entries[0].point, HUD_POSITION(5, 5));
    EXPECT_EQ(screen->GetFocusWindow(), front);
    EXPECT_TRUE(btn->GetFocus());
    EXPECT_TRUE(CHUDInput_Instance().IsScreenDialog(front));
    EXPECT_FALSE(CHUDInput_Instance().IsScreenDialog(btn)); // a control inside a dialog
    EXPECT_EQ(CHUDInput_Instance().FindDialogById(2), front);
    EXPECT_EQ(CHUDInput_Instance().FindWindowByName("Back"), back);
    EXPECT_EQ(screen->FindWindowByName("BackBtn"), backBtn);

    // The back dialog's control: the back dialog comes to the front and takes the focus.
    log.Clear();
    EXPECT_EQ(HUDOnLeftButtonDown(115, 135), 1);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"BackBtn:LDown"}));
    EXPECT_EQ(screen->GetDialogs().back(), back);
    EXPECT_TRUE(back->GetFocus());
    EXPECT_FALSE(front->GetFocus());
    EXPECT_TRUE(backBtn->IsLeftButtonPressed());
    HUDOnLeftButtonUp(115, 135);

    // Empty screen: not taken, focus cleared; the cursor is clamped to the screen.
    EXPECT_EQ(HUDOnLeftButtonDown(5000, -20), 0);
    EXPECT_EQ(HUDGetCursorPos(), HUD_POSITION(1024, 0));
    EXPECT_EQ(screen->GetFocusWindow(), nullptr);
    HUDOnLeftButtonUp(5000, -20);

    // A disabled dialog consumes presses without effect.
    back->Enable(0);
    log.Clear();
    EXPECT_EQ(HUDOnLeftButtonDown(115, 135), 1);
    EXPECT_TRUE(log.entries.empty());
    HUDOnLeftButtonUp(115, 135);
}

TEST_F(ScreenRouting, HoverFollowsTheCursorBetweenDialogs) {
    TestDialog* a = AddDialog(1, HUD_RECT(0, 0, 100, 100), "A");
    TestDialog* b = AddDialog(2, HUD_RECT(200, 0, 100, 100), "B");
    auto* pa = new ProbeWindow(a, 10, HUD_RECT(0, 0, 100, 100), "PA", &log);
    new ProbeWindow(b, 11, HUD_RECT(0, 0, 100, 100), "PB", &log);
    EXPECT_EQ(HUDOnMouseMove(50, 50), 1);
    EXPECT_EQ(screen->GetHoverWindow(), a);
    EXPECT_TRUE(pa->IsHovered());
    EXPECT_EQ(HUDOnMouseMove(250, 50), 1);
    EXPECT_EQ(screen->GetHoverWindow(), b);
    EXPECT_FALSE(pa->IsHovered());
    EXPECT_EQ(HUDOnMouseMove(500, 500), 0);
    EXPECT_EQ(screen->GetHoverWindow(), nullptr);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"PA:Enter", "PA:Leave", "PB:Enter", "PB:Leave"}));
}

TEST_F(ScreenRouting, CaptureTakesEveryMouseMessage) {
    TestDialog* dlg = AddDialog(1, HUD_RECT(100, 100, 200, 200), "Dlg");
    auto* slider = new ProbeWindow(dlg, 10, HUD_RECT(20, 20, 10, 10), "Slider", &log);
    auto* other = new ProbeWindow(dlg, 11, HUD_RECT(100, 100, 10, 10), "Other", &log);
    EXPECT_EQ(CHUDInput_Instance().SetCapture(slider), 1);
    EXPECT_EQ(CHUDInput_Instance().SetCapture(other), 0); // one capture at a time
    EXPECT_EQ(HUDOnLeftButtonDown(900, 700), 1);
    EXPECT_EQ(HUDOnLeftButtonDblClk(205, 205), 1); // consumed, reaches nobody
    EXPECT_EQ(HUDOnLeftButtonUp(205, 205), 1);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"Slider:LDown", "Slider:LUp"}));
    EXPECT_EQ(log.entries[0].point, HUD_POSITION(900 - 120, 700 - 120));
    CHUDInput_Instance().ReleaseCapture(slider);
    EXPECT_EQ(CHUDInput_Instance().GetCapture(), nullptr);
}

TEST_F(ScreenRouting, ModalAndExclusiveDialogsRestrictInput) {
    TestDialog* plain = AddDialog(1, HUD_RECT(0, 0, 100, 100), "Plain");
    TestDialog* excl = AddDialog(2, HUD_RECT(500, 0, 100, 100), "Excl");
    new ProbeWindow(plain, 10, HUD_RECT(0, 0, 100, 100), "PlainBtn", &log);
    new ProbeWindow(excl, 11, HUD_RECT(0, 0, 100, 100), "ExclBtn", &log);
    plain->EnableKeyInput(1);

    // Exclusive: ordinary dialogs find no target, but the press is consumed.
    excl->Show(0);
    excl->ShowExclusive();
    EXPECT_TRUE(screen->HasModal());
    EXPECT_EQ(HUDOnLeftButtonDown(50, 50), 1);
    EXPECT_TRUE(log.entries.empty());
    HUDOnLeftButtonUp(50, 50);
    // Keys reach the focus window only when it is the topmost exclusive dialog.
    screen->SetFocusWindow(plain);
    EXPECT_EQ(HUDOnKeyDown('A', 0), 1);
    EXPECT_TRUE(plain->keys.empty());
    EXPECT_EQ(HUDOnKeyUp('A', 0), 1); // the release of a taken key is dropped
    EXPECT_EQ(HUDOnLeftButtonDown(550, 50), 1);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"ExclBtn:LDown"}));
    HUDOnLeftButtonUp(550, 50);
    EXPECT_EQ(HUDOnKeyDown('B', 0), 1);
    EXPECT_EQ(excl->keys, (std::vector<int>{'B'}));
    HUDOnKeyUp('B', 0);
    screen->CloseExclusiveDialogs();
    EXPECT_EQ(excl->keys, (std::vector<int>{'B', 27}));
    excl->Close();
    EXPECT_FALSE(screen->HasModal());

    // Modal: only the top modal dialog can be hit; presses elsewhere are consumed.
    log.Clear();
    EXPECT_EQ(screen->BeginModal(excl), 1);
    excl->Show(1);
    EXPECT_EQ(HUDOnLeftButtonDown(50, 50), 1);
    EXPECT_TRUE(log.entries.empty());
    HUDOnLeftButtonUp(50, 50);
    EXPECT_EQ(HUDOnMouseWheel(120, 0, 0), 1); // wheel at the last cursor: consumed while modal
    EXPECT_EQ(HUDOnLeftButtonDown(550, 50), 1);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"ExclBtn:LDown"}));
    HUDOnLeftButtonUp(550, 50);
    CHUDInput_Instance().OnDeviceLost();
    EXPECT_EQ(excl->devicesLost, 2); // once as a dialog, once on the modal stack
    EXPECT_EQ(plain->devicesLost, 1);
    EXPECT_EQ(screen->EndModal(excl), 1);
    EXPECT_EQ(screen->EndModal(excl), 0);
}

namespace {

// A dialog whose Escape runs a hook (the quit reminders close the other dialogs this way).
class EscapeDialog : public TestDialog {
public:
    using TestDialog::TestDialog;
    void OnKeyDown(CHUDKeyMsg& m) override {
        TestDialog::OnKeyDown(m);
        if (m.virtualKey == 27 && onEscape) onEscape();
    }
    std::function<void()> onEscape;
};

} // namespace

TEST_F(ScreenRouting, EscapeGoesToEveryOpenedDialogOnceAndSkipsOnesRemovedOnTheWay) {
    // A dialog closing on Escape may take another one with it; the walk never reaches a removed dialog.
    auto* first = new EscapeDialog(1, HUD_RECT(0, 0, 50, 50), "First");
    auto* shown = new EscapeDialog(2, HUD_RECT(0, 0, 50, 50), "Shown");
    auto* removed = new EscapeDialog(3, HUD_RECT(0, 0, 50, 50), "Removed");
    auto* last = new EscapeDialog(4, HUD_RECT(0, 0, 50, 50), "Last");
    for (EscapeDialog* d : {first, shown, removed, last}) ASSERT_EQ(screen->AddDialog(d), 1);
    first->ShowExclusive();
    shown->Show(1);
    removed->ShowExclusive();
    last->ShowExclusive();
    first->onEscape = [&] {
        first->Close();
        screen->RemoveDialog(removed, true);
    };
    last->onEscape = [&] { last->Close(); };

    screen->CloseExclusiveDialogs();
    EXPECT_EQ(first->keys, std::vector<int>{27});
    EXPECT_TRUE(shown->keys.empty()); // shown, but not opened
    EXPECT_EQ(last->keys, std::vector<int>{27});
    EXPECT_EQ(CHUDInput_Instance().FindDialogById(3), nullptr);
    EXPECT_FALSE(first->IsExclusive());
    EXPECT_FALSE(last->IsExclusive());
    EXPECT_TRUE(shown->IsVisible());
    EXPECT_FALSE(screen->HasModal());

    screen->CloseExclusiveDialogs(); // nothing opened any more
    EXPECT_EQ(first->keys.size() + last->keys.size(), 2u);
}

TEST_F(ScreenRouting, PopupsOwnersEscapeAndReturnFocus) {
    TestDialog* dlg = AddDialog(1, HUD_RECT(0, 0, 300, 300), "Dlg");
    auto* button = new ProbeWindow(dlg, 10, HUD_RECT(10, 10, 50, 20), "MenuBtn", &log);
    ProbeWindow menu(nullptr, 50, HUD_RECT(400, 0, 100, 100), "Menu", &log);
    ProbeWindow child(nullptr, 51, HUD_RECT(500, 0, 100, 100), "Child", &log);

    // A press on the menu's owner closes the menu and is consumed.
    screen->SetFocusWindow(dlg);
    screen->ShowPopup(&menu, button, true);
    EXPECT_EQ(screen->GetFocusWindow(), &menu);
    EXPECT_EQ(HUDOnLeftButtonDown(20, 15), 1);
    EXPECT_TRUE(log.entries.empty()); // the button never saw the press
    EXPECT_TRUE(screen->GetPopups().empty());
    EXPECT_EQ(screen->GetFocusWindow(), dlg); // back to the dialog
    HUDOnLeftButtonUp(20, 15);
    log.Clear();

    // A press on the popup goes to it.
    screen->ShowPopup(&menu, button, true);
    EXPECT_EQ(HUDOnLeftButtonDown(450, 50), 1);
    HUDOnLeftButtonUp(450, 50);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"Menu:LDown", "Menu:LUp"}));

    // Escape closes all popups even without a focus; a chain leaves nothing focused.
    screen->ClosePopups();
    screen->SetFocusWindow(dlg);
    screen->ShowPopup(&menu, button, true);
    screen->ShowPopup(&child, &menu, false);
    EXPECT_EQ(HUDOnKeyDown(27, 0), 1);
    HUDOnKeyUp(27, 0);
    EXPECT_TRUE(screen->GetPopups().empty());
    EXPECT_EQ(screen->GetFocusWindow(), nullptr);

    // A press elsewhere closes the popups and still reaches its target.
    log.Clear();
    screen->ShowPopup(&menu, nullptr, true);
    EXPECT_EQ(HUDOnLeftButtonDown(20, 15), 1);
    HUDOnLeftButtonUp(20, 15);
    EXPECT_TRUE(screen->GetPopups().empty());
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"MenuBtn:LDown", "MenuBtn:LUp"}));
}

TEST_F(ScreenRouting, CaptionDragSnapsWithinFourteenPixels) {
    struct Case {
        int left;     // where the unsnapped drag would put the dialog's left edge
        int expected; // where it lands
    };
    const Case cases[] = {
        {14, 0}, // screen's left edge
        {15, 15},
        {-14, 0},
        {1024 - 100 - 14, 1024 - 100}, // screen's right edge
        {612 + 14, 612},               // right edge of the other dialog at 512..612
        {612 + 15, 612 + 15},
        {1014, 1014}, // the snap would put it past the right edge: the unsnapped x stays
    };
    TestDialog* other = AddDialog(1, HUD_RECT(512, 300, 100, 100), "Other");
    TestDialog* dlg = AddDialog(2, HUD_RECT(300, 300, 100, 100), "Dlg");
    for (const Case& c : cases) {
        dlg->SetPos(300, 300);
        ASSERT_EQ(HUDOnMouseMove(310, 305), 1);
        ASSERT_EQ(HUDOnLeftButtonDown(310, 305), 1); // inside the 20-pixel caption band
        ASSERT_TRUE(screen->IsDragArmed());
        HUDOnMouseMove(c.left + 10, 305);
        EXPECT_EQ(dlg->GetPos().x, c.expected) << c.left;
        EXPECT_EQ(dlg->GetPos().y, 300) << c.left;
        HUDOnLeftButtonUp(c.left + 10, 305);
        EXPECT_FALSE(screen->IsDragArmed());
    }
    EXPECT_EQ(other->GetPos(), HUD_POSITION(512, 300));

    // A press below the caption band arms no drag.
    dlg->SetPos(300, 300);
    HUDOnMouseMove(310, 350);
    HUDOnLeftButtonDown(310, 350);
    HUDOnMouseMove(350, 390);
    EXPECT_EQ(dlg->GetPos(), HUD_POSITION(300, 300));
    HUDOnLeftButtonUp(350, 390);
}

TEST_F(ScreenRouting, MarkedDialogsAreDeletedAtTheNextUpdate) {
    TestDialog* keep = AddDialog(1, HUD_RECT(0, 0, 100, 100), "Keep");
    TestDialog* gone = AddDialog(2, HUD_RECT(200, 0, 100, 100), "Gone");
    HUDOnMouseMove(250, 50);
    screen->SetFocusWindow(gone);
    gone->SetDeleteLater(1);
    EXPECT_EQ(screen->FindDialog("Gone"), gone);
    CHUDInput_Instance().Update();
    EXPECT_EQ(screen->FindDialog("Gone"), nullptr);
    EXPECT_EQ(screen->GetHoverWindow(), nullptr);
    EXPECT_EQ(screen->GetFocusWindow(), nullptr);
    EXPECT_EQ(keep->updates, 1);
    EXPECT_EQ(HUDOnMouseMove(250, 50), 0);
}

// What one dialog's update does to the others: those it closed are not updated in the same pass, those
// it marked go at the next one, and so does one marked before it came to the screen.
TEST_F(ScreenRouting, UpdatesSeeDialogsOthersClosedOrMarked) {
    TestDialog* first = AddDialog(1, HUD_RECT(0, 0, 100, 100), "First");
    TestDialog* second = AddDialog(2, HUD_RECT(100, 0, 100, 100), "Second");
    TestDialog* third = AddDialog(3, HUD_RECT(200, 0, 100, 100), "Third");
    first->onUpdate = [&] { screen->RemoveDialog(third, true); };
    CHUDInput_Instance().Update();
    EXPECT_EQ(screen->FindDialog("Third"), nullptr);
    EXPECT_EQ(second->updates, 1);

    first->onUpdate = [&] { second->SetDeleteLater(1); };
    CHUDInput_Instance().Update();
    EXPECT_EQ(screen->FindDialog("Second"), second) << "marked during the pass: it goes at the next one";
    first->onUpdate = nullptr;
    CHUDInput_Instance().Update();
    EXPECT_EQ(screen->FindDialog("Second"), nullptr);

    auto* late = new TestDialog(4, HUD_RECT(0, 200, 100, 100), "Late");
    late->SetDeleteLater(1);
    CHUDInput_Instance().Update();
    ASSERT_EQ(screen->AddDialog(late), 1);
    CHUDInput_Instance().Update();
    EXPECT_EQ(screen->FindDialog("Late"), nullptr);
    EXPECT_EQ(first->updates, 5);
}

TEST_F(ScreenRouting, SwallowCountersDropExactlyOneEvent) {
    TestDialog* dlg = AddDialog(1, HUD_RECT(0, 0, 100, 100), "Dlg");
    new ProbeWindow(dlg, 10, HUD_RECT(0, 0, 100, 100), "P", &log);
    HUDOnRightButtonDown(50, 50);
    log.Clear();
    EXPECT_EQ(HUDSwallowInput(2, 0, 1), 1);
    EXPECT_EQ(HUDOnRightButtonUp(50, 50), 1);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(HUDOnRightButtonUp(50, 50), 1);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"P:RUp"}));

    // A key the HUD takes drops its one matching release.
    dlg->EnableKeyInput(1);
    screen->SetFocusWindow(dlg);
    dlg->SetFocusWindow(nullptr); // the dialog itself takes the key
    EXPECT_EQ(HUDOnKeyDown('Q', 0), 1);
    EXPECT_EQ(HUDOnKeyUp('Q', 0), 1);
    EXPECT_EQ(dlg->keys, (std::vector<int>{'Q'}));
    screen->SetFocusWindow(nullptr);
    EXPECT_EQ(HUDOnKeyUp('Q', 0), 0); // the next release is routed (no focus: not taken)
}

TEST_F(ScreenRouting, KeyArraysTakeCodesBelow256Only) {
    struct Case {
        int code;
        int answer;
    };
    TestDialog* dlg = AddDialog(1, HUD_RECT(0, 0, 100, 100), "Dlg");
    dlg->EnableKeyInput(1);
    screen->SetFocusWindow(dlg);
    const Case cases[] = {{255, 1}, {256, 0}, {1023, 0}, {-1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(HUDOnKeyDown(c.code, 0), c.answer) << c.code;
        EXPECT_EQ(HUDOnKeyUp(c.code, 0), c.answer) << c.code;
        EXPECT_EQ(HUDSwallowInput(c.code, 1, 1), c.answer) << c.code;
        EXPECT_EQ(IsHUDKeyDown(c.code), 0) << c.code;
        HUDSwallowInput(c.code, 0, 0);
    }
    EXPECT_EQ(dlg->keys, (std::vector<int>{255}));

    // The down flag holds while the system reports the key down, and is cleared once it does not.
    held['W'] = true;
    screen->SetFocusWindow(nullptr);
    HUDOnKeyDown('W', 0);
    EXPECT_EQ(IsHUDKeyDown('W'), 1);
    held['W'] = false;
    EXPECT_EQ(IsHUDKeyDown('W'), 0);
    held['W'] = true;
    EXPECT_EQ(IsHUDKeyDown('W'), 0); // the flag stays cleared
    held['W'] = false;
}

TEST_F(ScreenRouting, NoActiveScreenAnswersZero) {
    CHUDInput_Instance().DeleteScreens();
    EXPECT_EQ(HUDOnLeftButtonDown(1, 1), 0);
    EXPECT_EQ(HUDOnMouseMove(1, 1), 0);
    EXPECT_EQ(HUDOnKeyDown('A', 0), 0);
    EXPECT_EQ(HUDOnChar(L'a'), 0);
    HUDOnLeftButtonUp(1, 1);
    HUDOnKeyUp('A', 0);

    // A second screen with a used id is refused and does not become active.
    auto* first = new CHUDDesktop(1, "ScreenLogin");
    CHUDDesktop dup(1, "Dup");
    EXPECT_EQ(CHUDInput_Instance().AddScreen(first), 1);
    EXPECT_EQ(CHUDInput_Instance().AddScreen(&dup), 0);
    EXPECT_EQ(CHUDInput_Instance().GetActiveScreen(), first);
}

namespace {

// Records the contexts it is drawn with.
class DrawProbe : public CHUDWindow {
public:
    DrawProbe(CHUDWindow* parent, const HUD_RECT& rect, const std::string& name, std::vector<std::string>* order)
        : CHUDWindow(1, parent, -1, rect), order_(order) {
        SetWindowName(name);
    }
    void Draw(const CHUDDrawContext& context) override {
        order_->push_back(GetWindowName());
        last = context;
    }
    CHUDDrawContext last;

private:
    std::vector<std::string>* order_;
};

} // namespace

TEST_F(ScreenRouting, RenderDrawsDialogsPopupsAndOverlaysWithClippedContexts) {
    std::vector<std::string> order;
    TestDialog* dlg = AddDialog(1, HUD_RECT(1000, 700, 100, 100), "Dlg");
    dlg->SetClientOffset(HUD_POSITION(2, 3));
    auto* inner = new CHUDContainer(dlg, 5, HUD_RECT(10, 10, 50, 50));
    auto* probe = new DrawProbe(inner, HUD_RECT(0, 0, 5, 5), "Child", &order);
    DrawProbe popup(nullptr, HUD_RECT(0, 0, 5, 5), "Popup", &order);
    screen->AddOverlay(new DrawProbe(nullptr, HUD_RECT(0, 0, 5, 5), "Overlay", &order));
    screen->ShowPopup(&popup, nullptr, true);

    CHUDInput_Instance().Render();
    EXPECT_EQ(order, (std::vector<std::string>{"Child", "Popup", "Overlay"}));
    EXPECT_EQ(probe->last.origin, HUD_POSITION(1012, 713));   // dialog + offset + inner
    EXPECT_EQ(probe->last.clip, HUD_RECT(1012, 713, 12, 50)); // cut at the screen's right edge
    EXPECT_EQ(probe->last.drawState, 0);
    EXPECT_EQ(popup.last.clip, HUD_RECT(0, 0, 1024, 768));

    inner->Enable(0);
    CHUDInput_Instance().Render();
    EXPECT_EQ(probe->last.drawState, 3); // a disabled container draws its children disabled
    order.clear();
    dlg->Show(0);
    CHUDInput_Instance().Render();
    EXPECT_EQ(order, (std::vector<std::string>{"Popup", "Overlay"}));
    screen->ClosePopups();
}

TEST(ScreenTearDown, WindowsAndScreensGoneAfterTheInputIsReleasedMakeNoNewInput) {
    CHUDInput_Instance();
    auto* screen = new CHUDDesktop(7, "Late");
    auto* dialog = new TestDialog(1, HUD_RECT(0, 0, 10, 10), "Dialog");
    ASSERT_EQ(screen->AddDialog(dialog), 1);
    auto* loose = new CHUDWindow(1, nullptr, 2, HUD_RECT(0, 0, 5, 5));
    CHUDInput_Release();
    ASSERT_EQ(CHUDInput_Existing(), nullptr);

    delete loose; // the live screen hears of it; no input front end is made for it
    EXPECT_EQ(CHUDInput_Existing(), nullptr);
    delete screen; // with its dialog
    EXPECT_EQ(CHUDInput_Existing(), nullptr);
    delete new CHUDWindow(1, nullptr, 3, HUD_RECT(0, 0, 5, 5)); // no screen left at all
    EXPECT_EQ(CHUDInput_Existing(), nullptr);
    CHUDInput_Instance(); // asked for, it is made again
    EXPECT_NE(CHUDInput_Existing(), nullptr);
}
