/*
 * Runs modal dialogs and drag sessions from start to end by feeding them scripted input. ShowModal
 * and DoDragDrop block until their run is over, so a test queues its steps in script first, and
 * the frames of the blocking call take them from the front. Checks inside a step see the state
 * during the run; checks after the call see what the run left behind. The frames and quitsPosted
 * counters tell how many steps were used and whether a quit was passed on.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "hudlib/HUDDialogHost.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDragData.h"

namespace {

// Fires a click (107) when a press on it is released on it.
class ClickButton : public CHUDWindow {
public:
    ClickButton(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(16, parent, id, rect) {}
    void OnLeftButtonUp(CHUDMouseMsg& m) override {
        // Read before the base handler, because the release ends the press and asking afterwards
        // would lose the click. The event is fired last, so nothing here touches the button once a
        // handler has ended its dialog.
        const bool pressed = IsLeftButtonPressed();
        CHUDWindow::OnLeftButtonUp(m);
        if (pressed) {
            CHUDEventArgs args(this, GetID(), HUDEvent::Click);
            FireEvent(HUDEvent::Click, args);
        }
    }
};

// Refuses the one dialog whose id equals barred and counts the activation notices. The default of
// -1 matches no dialog id used here.
class BarringHost : public IHUDDialogHost {
public:
    bool IsDialogAllowed(CHUDDialog* dialog) override { return dialog->GetID() != barred; }
    void NotifyDialogActivated(CHUDDialog*) override { ++activations; }
    int barred = -1;
    int activations = 0;
};

class ModalRuns : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        CHUDDialog::SetDialogHost(&host);
    }
    // The host is set for all dialogs through a static call, while the object is a member of this
    // fixture, so it is unset before the fixture is destroyed.
    void TearDown() override {
        CHUDDialog::SetDialogHost(nullptr);
        ScreenFixture::TearDown();
    }
    // A dialog at (100, 100) with an OK button at (10, 30) that calls OnOK.
    TestDialog* MakeBox(int id) {
        TestDialog* box = AddDialog(id, HUD_RECT(100, 100, 200, 100), "Box" + std::to_string(id));
        // Starts hidden, so a box that is visible during a run was shown by ShowModal.
        box->Show(0);
        auto* ok = new ClickButton(box, 1, HUD_RECT(10, 30, 40, 20));
        ok->BindNativeEvent(box, HUDEvent::Click, [box](CHUDEventArgs*) { box->OnOK(); });
        return box;
    }
    // Takes screen coordinates. Press and release land on the same point, which is what
    // ClickButton needs to fire.
    void Click(int x, int y) {
        HUDOnLeftButtonDown(x, y);
        HUDOnLeftButtonUp(x, y);
    }
    BarringHost host;
};

class DragRuns : public ScreenFixture {
protected:
    // A source slot in one dialog and a target slot in another; the source's drag handlers log.
    void SetUp() override {
        ScreenFixture::SetUp();
        from = AddDialog(1, HUD_RECT(0, 0, 100, 100), "From");
        to = AddDialog(2, HUD_RECT(300, 0, 100, 100), "To");
        source = new ProbeWindow(from, 10, HUD_RECT(10, 10, 32, 32), "Source", &log);
        // On the screen the source covers (10, 10) to (42, 42) and the target (310, 10) to (342,
        // 42), so the point (320, 20) used by the tests lies on the target.
        target = new ProbeWindow(to, 11, HUD_RECT(10, 10, 32, 32), "Target", &log);
    }
    // accept sets or clears the Accept bit on each drag-over. endOnClick decides whether the end
    // reported for a click (code 1) finishes the session; code 5 finishes it either way.
    void Handlers(bool accept, bool endOnClick) {
        source->BindNativeEvent(source, HUDEvent::DragOver, [this, accept](CHUDEventArgs* a) {
            calls.push_back("over");
            static_cast<CHUDDragArgs*>(a)->SetResultFlag(HUDDragResult::Accept, accept);
        });
        source->BindNativeEvent(source, HUDEvent::Drop, [this](CHUDEventArgs* a) {
            calls.push_back("drop");
            dropTarget = static_cast<CHUDDragArgs*>(a)->target;
        });
        source->BindNativeEvent(source, HUDEvent::DragEnd, [this, endOnClick](CHUDEventArgs* a) {
            auto* end = static_cast<CHUDDragEndArgs*>(a);
            calls.push_back("end" + std::to_string(end->endCode));
            // Adds the bit and leaves the others in result as they are.
            if (endOnClick || end->endCode == 5) end->result |= HUDDragResult::EndSession;
        });
    }
    TestDialog* from = nullptr;
    TestDialog* to = nullptr;
    ProbeWindow* source = nullptr;
    ProbeWindow* target = nullptr;
    std::vector<std::string> calls;
    CHUDWindow* dropTarget = nullptr;
    // The payload handed to the sessions by address.
    CHUDDragData item{101};
};

} // namespace

TEST_F(ModalRuns, ScriptedClickOnOkEndsTheRun) {
    TestDialog* box = MakeBox(7);
    TestDialog* other = AddDialog(8, HUD_RECT(600, 0, 100, 100), "Other");
    // Fills its whole dialog, so a click at (650, 50) would be logged if the modal box did not
    // hold it back.
    auto* otherProbe = new ProbeWindow(other, 1, HUD_RECT(0, 0, 100, 100), "OtherProbe", &log);
    script.push_back([&] {
        EXPECT_TRUE(box->IsVisible());
        EXPECT_TRUE(screen->IsModal(box));
        EXPECT_TRUE(CHUDDialog::IsModalRunning());
        Click(650, 50); // outside the modal dialog: consumed, reaches nobody
    });
    // The box at (100, 100) plus the button at (10, 30) puts OK at (110, 130) to (150, 150), so
    // this click hits it.
    script.push_back([&] { Click(115, 135); });
    EXPECT_EQ(box->ShowModal(), HUDRC_OK);
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(otherProbe->IsLeftButtonPressed());
    EXPECT_FALSE(box->IsVisible());
    EXPECT_TRUE(screen->GetModalStack().empty());
    EXPECT_FALSE(CHUDDialog::IsModalRunning());
    // Only a lower bound is checked, so further activation notices do not matter.
    EXPECT_GE(host.activations, 1);
}

TEST_F(ModalRuns, WaysAModalRunEnds) {
    struct Case {
        const char* name;
        std::vector<std::function<void(TestDialog*)>> steps; // an empty step makes the engine quit
        int result;
        int frames;
        int quits;
    };
    // Close does not end a run, so the second case needs a cancel in a second frame. In the quit
    // case the first step does nothing, the null one quits, and the run returns HUDRC_UNKNOWN with
    // one quit posted.
    const std::vector<Case> cases = {
        {"cancel", {[](TestDialog* d) { d->OnCancel(); }}, HUDRC_CANCEL, 1, 0},
        {"close keeps running",
         {[](TestDialog* d) { d->Close(); }, [](TestDialog* d) { d->OnCancel(); }},
         HUDRC_CANCEL,
         2,
         0},
        {"quit", {[](TestDialog*) {}, nullptr}, HUDRC_UNKNOWN, 2, 1},
    };
    // Earlier boxes are not removed from the screen, so each case takes a new id.
    int id = 20;
    for (const Case& c : cases) {
        TestDialog* box = MakeBox(id++);
        // The counters belong to the fixture and would otherwise add up over the cases.
        frames = quitsPosted = 0;
        // A null step is passed on as an empty function. Wrapped in the lambda it would look
        // callable, and calling it would throw instead of making the engine quit.
        for (const auto& step : c.steps)
            script.push_back(step ? std::function<void()>([step, box] { step(box); }) : std::function<void()>());
        EXPECT_EQ(box->ShowModal(), c.result) << c.name;
        EXPECT_EQ(frames, c.frames) << c.name;
        EXPECT_EQ(quitsPosted, c.quits) << c.name;
        EXPECT_TRUE(screen->GetModalStack().empty()) << c.name;
        EXPECT_FALSE(CHUDDialog::IsModalRunning()) << c.name;
        // Steps left over from a run that ended early must not leak into the next case.
        script.clear();
    }
}

// A run started inside another (a box opened from a message while a question is open) ends on its own: the
// outer question keeps running until it is answered, and the inner box draws above it even when it is not
// moveable. Ending a dialog that runs no modal loop ends no one's run.
TEST_F(ModalRuns, AnInnerRunEndsAloneAndDrawsAboveTheOuterOne) {
    TestDialog* outer = MakeBox(1);
    TestDialog* inner = MakeBox(2);
    TestDialog* bystander = MakeBox(3);
    bystander->Show(1);
    inner->SetMoveable(0);
    // Moved away from (100, 100), where MakeBox puts every box.
    inner->SetPos(400, 400);
    int innerResult = -1;
    auto index = [this](CHUDWindow* w) {
        const auto& dialogs = screen->GetDialogs();
        return std::find(dialogs.begin(), dialogs.end(), w) - dialogs.begin();
    };
    script.push_back([&] {
        // Goes to the front so that the inner loop takes it before the two outer steps already
        // waiting. Frame 1 opens the inner run, frame 2 ends it, and frames 3 and 4 belong to the
        // outer run, which makes the 4 expected below.
        script.push_front([&] {
            EXPECT_GT(index(inner), index(outer)) << "the later box draws on top";
            EXPECT_EQ(screen->GetModalStack().back(), inner);
            inner->OnOK();
        });
        // Blocks inside the outer run's step, so that step finishes only after the inner box is
        // answered.
        innerResult = inner->ShowModal();
    });
    script.push_back([&] {
        EXPECT_TRUE(outer->IsVisible()) << "the outer question is still open";
        EXPECT_TRUE(screen->IsModal(outer));
        EXPECT_TRUE(CHUDDialog::IsModalRunning());
        bystander->OnCancel(); // not in a modal run: ends nothing
    });
    script.push_back([&] {
        EXPECT_TRUE(outer->IsVisible());
        Click(115, 135); // the outer box's own OK
    });
    EXPECT_EQ(outer->ShowModal(), HUDRC_OK);
    EXPECT_EQ(innerResult, HUDRC_OK);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(quitsPosted, 0);
    EXPECT_TRUE(screen->GetModalStack().empty());
    EXPECT_FALSE(CHUDDialog::IsModalRunning());
}

TEST_F(ModalRuns, BarredOrScreenlessDialogsEndAtOnce) {
    TestDialog* barred = MakeBox(9);
    host.barred = 9;
    // Fails the test if a loop starts at all. It stays in the queue through both refusals and is
    // cleared at the end.
    script.push_back([] { ADD_FAILURE() << "no frame may run"; });
    EXPECT_EQ(barred->ShowModal(), HUDRC_UNKNOWN);
    EXPECT_FALSE(barred->IsVisible());
    EXPECT_TRUE(screen->GetModalStack().empty());
    EXPECT_FALSE(CHUDDialog::IsModalRunning());

    // Not added to any screen, so it has nothing to be modal on, and ShowModal returns without
    // running a frame.
    TestDialog loose(3, HUD_RECT(0, 0, 10, 10), "Loose");
    loose.Show(0);
    EXPECT_EQ(loose.ShowModal(), HUDRC_UNKNOWN);
    EXPECT_FALSE(loose.IsVisible());
    EXPECT_EQ(frames, 0);
    script.clear();
}

TEST_F(ModalRuns, DialogDestroyedDuringItsOwnRun) {
    TestDialog* box = MakeBox(4);
    // The dialog goes away while its own ShowModal is still on the call stack, so the loop has to
    // notice this without reading the dialog's members. The test does not use box afterwards
    // either.
    script.push_back([&] { screen->RemoveDialog(box, true); });
    EXPECT_EQ(box->ShowModal(), HUDRC_UNKNOWN);
    EXPECT_TRUE(screen->GetModalStack().empty());
    EXPECT_EQ(HUDOnMouseMove(150, 150), 0);
}

TEST_F(DragRuns, ClickOnATargetDropsAndEnds) {
    Handlers(true, true);
    CHUDDragArgs session(source, &item);
    // The move brings the target under the cursor and fires the drag-over; the press in the next
    // frame then causes the drop and the end with code 1.
    script.push_back([&] { HUDOnMouseMove(320, 20); });
    script.push_back([&] { EXPECT_EQ(HUDOnLeftButtonDown(320, 20), 1); });
    EXPECT_EQ(CHUDInput_Instance().DoDragDrop(&session), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"over", "drop", "end1"}));
    EXPECT_EQ(dropTarget, target);
    EXPECT_EQ(session.data, &item);
    EXPECT_FALSE(CHUDInput_Instance().IsDragging());
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"Target:Enter"})); // the press itself went nowhere
}

TEST_F(DragRuns, RefusedTargetGetsNoDropButTheEndFires) {
    Handlers(false, false);
    CHUDDragArgs session(source, &item);
    script.push_back([&] {
        // There was no move before this press, yet the target is still asked once, which gives the
        // "over" in calls. Its refusal suppresses the drop but not the end with code 1, and that
        // handler lets the session go on.
        EXPECT_EQ(HUDOnLeftButtonDown(320, 20), 1);
        EXPECT_EQ(HUDOnLeftButtonUp(320, 20), 1); // answered, not routed
        EXPECT_TRUE(CHUDInput_Instance().IsDragging());
    });
    // The right button cancels: it reports code 5, on which the handler ends the session.
    script.push_back([&] { EXPECT_EQ(HUDOnRightButtonDown(320, 20), 1); });
    EXPECT_EQ(CHUDInput_Instance().DoDragDrop(&session), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"over", "end1", "end5"}));
    EXPECT_EQ(HUDOnRightButtonUp(320, 20), 1); // the release of the cancelling press is dropped
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(HUDOnRightButtonUp(320, 20), 1); // the next one is routed
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"Target:RUp"}));
}

TEST_F(DragRuns, EscapeAndScreenChangesEndWithoutHandlers) {
    Handlers(true, true);
    CHUDDragArgs a(source, &item);
    // 27 is the virtual key code of Escape.
    script.push_back([&] { EXPECT_EQ(HUDOnKeyDown(27, 0), 1); });
    EXPECT_EQ(CHUDInput_Instance().DoDragDrop(&a), 1);
    HUDOnKeyUp(27, 0);

    auto* other = new CHUDDesktop(3, "ScreenBigMap");
    CHUDInput_Instance().AddScreen(other);
    CHUDDragArgs b(source, &item);
    script.push_back([&] { CHUDInput_Instance().SetActiveScreen(3); });
    EXPECT_EQ(CHUDInput_Instance().DoDragDrop(&b), 1);
    // Neither ending calls the source's handlers, although both sessions return 1.
    EXPECT_TRUE(calls.empty());
    // Goes back to the fixture's own screen.
    CHUDInput_Instance().SetActiveScreen(2);
}

TEST_F(DragRuns, ModalDialogTakesClicksWhileTheSessionRuns) {
    Handlers(true, true);
    TestDialog* box = AddDialog(5, HUD_RECT(600, 300, 100, 100), "Box");
    auto* inBox = new ProbeWindow(box, 1, HUD_RECT(0, 0, 100, 100), "InBox", &log);
    // Makes the box modal without a loop of its own, so DoDragDrop runs the only one. It is paired
    // with EndModal at the end of the test.
    screen->BeginModal(box);
    CHUDDragArgs session(source, &item);
    script.push_back([&] {
        // The box covers (600, 300) to (700, 400), so the press goes to its probe and not to the
        // session: no drop and no end are reported.
        EXPECT_EQ(HUDOnLeftButtonDown(650, 350), 1);
        HUDOnLeftButtonUp(650, 350);
        EXPECT_TRUE(CHUDInput_Instance().IsDragging());
        // The click left the session running, so without this the loop would not end here.
        CHUDInput_Instance().CancelDrag();
    });
    EXPECT_EQ(CHUDInput_Instance().DoDragDrop(&session), 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"InBox:LDown", "InBox:LUp"}));
    EXPECT_FALSE(inBox->IsLeftButtonPressed());
    screen->EndModal(box);
}

TEST_F(DragRuns, QuitDuringADragEndsIt) {
    Handlers(true, true);
    CHUDDragArgs session(source, &item);
    // An empty step makes the engine quit. The session then returns 0, where the other endings in
    // these tests return 1.
    script.push_back(nullptr);
    EXPECT_EQ(CHUDInput_Instance().DoDragDrop(&session), 0);
    EXPECT_FALSE(CHUDInput_Instance().IsDragging());
    EXPECT_EQ(quitsPosted, 1);
}

// Removing a dialog in any of the ways a screen allows leaves no capture, popup, popup owner, focus,
// hover or drag pointing into it.
TEST_F(DragRuns, RemovedDialogLeavesNothingDangling) {
    enum Way { kRemove, kDeferred, kDelete, kScreenGone };
    for (Way way : {kRemove, kDeferred, kDelete, kScreenGone}) {
        CHUDDesktop* on = screen;
        // This way deletes the screen itself, so it works on one of its own; the fixture's screen
        // is still needed afterwards.
        if (way == kScreenGone) {
            on = new CHUDDesktop(9, "Transient");
            CHUDInput_Instance().AddScreen(on);
            CHUDInput_Instance().SetActiveScreen(9);
        }
        TestDialog* dlg = AddDialog(50, HUD_RECT(500, 300, 200, 200), "Doomed", on);
        auto* slider = new ProbeWindow(dlg, 1, HUD_RECT(10, 10, 20, 20), "Slider", nullptr);
        auto* menuButton = new ProbeWindow(dlg, 2, HUD_RECT(40, 10, 20, 20), "MenuButton", nullptr);
        auto* slot = new ProbeWindow(dlg, 3, HUD_RECT(70, 10, 20, 20), "Slot", nullptr);
        // A popup outside the dialog that outlives it, while its owner, menuButton, sits inside.
        // This covers an owner that vanishes before its popup.
        ProbeWindow menu(nullptr, 60, HUD_RECT(800, 0, 100, 100), "Menu", nullptr);
        auto* inner = new ProbeWindow(dlg, 4, HUD_RECT(100, 10, 20, 20), "InnerPopup", nullptr);

        // From here one reference of each kind is set up: hover on the slider at (510, 310) to
        // (530, 330), focus on the dialog, capture on the slider, a popup and a popup owner inside
        // the dialog, and a drag started from the slot.
        HUDOnMouseMove(520, 320);
        on->SetFocusWindow(dlg);
        ASSERT_EQ(CHUDInput_Instance().SetCapture(slider), 1);
        on->ShowPopup(inner, nullptr, true);
        on->ShowPopup(&menu, menuButton, false);
        CHUDDragArgs session(slot, &item);
        script.push_back([&] {
            switch (way) {
                case kRemove:
                    on->RemoveDialog(dlg, true);
                    break;
                case kDeferred:
                    // Only marks the dialog; the Update that follows removes it, still within the
                    // running drag.
                    dlg->SetDeleteLater(1);
                    CHUDInput_Instance().Update();
                    break;
                case kDelete:
                    // No screen call comes first, so the destructor alone has to clear the
                    // references.
                    delete dlg;
                    break;
                case kScreenGone:
                    delete on;
                    break;
            }
        });
        EXPECT_EQ(CHUDInput_Instance().DoDragDrop(&session), 1) << way;
        EXPECT_FALSE(CHUDInput_Instance().IsDragging()) << way;
        EXPECT_TRUE(calls.empty()) << way; // ended with no drop
        // The screen can no longer be asked about popups, focus or hover, so this case checks the
        // input object and the surviving menu and then restores screen 2.
        if (way == kScreenGone) {
            EXPECT_EQ(CHUDInput_Instance().FindScreen(9), nullptr);
            EXPECT_EQ(menu.GetDesktop(), nullptr);
            CHUDInput_Instance().SetActiveScreen(2);
            continue;
        }
        EXPECT_EQ(screen->FindDialog("Doomed"), nullptr) << way;
        EXPECT_EQ(CHUDInput_Instance().GetCapture(), nullptr) << way;
        EXPECT_TRUE(screen->GetPopups().empty()) << way;
        EXPECT_EQ(screen->GetPopupOwner(), nullptr) << way;
        EXPECT_EQ(screen->GetFocusWindow(), nullptr) << way;
        EXPECT_EQ(screen->GetHoverWindow(), nullptr) << way;
        // Input over the old place touches nothing that is gone.
        EXPECT_EQ(HUDOnMouseMove(520, 320), 0) << way;
        EXPECT_EQ(HUDOnLeftButtonDown(520, 320), 0) << way;
        HUDOnLeftButtonUp(520, 320);
        HUDOnKeyDown(27, 0);
        HUDOnKeyUp(27, 0);
    }
}
