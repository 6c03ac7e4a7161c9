// Frames in which nothing changed are not walked: the engine gets the last frame's primitives again, and
// a change of any kind is drawn in the next frame as a walked frame draws it. Verify mode is off here so
// that the frames really are skipped.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "HudCtlFixture.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDDrawUnit.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDTimerLabel.h"
#include "hudlib/HUDWidgetTypes.h"
#include "hudwire/RecordingDrawPrim.h"
#include "platform/Clock.h"

namespace {

// A dialog that counts its walks.
class CountingDialog : public CHUDDialog {
public:
    using CHUDDialog::CHUDDialog;
    void Draw(const CHUDDrawContext& context) override {
        ++draws;
        CHUDDialog::Draw(context);
    }
    int draws = 0;
};

using SkipFrame = std::vector<RecordingDrawPrim::Submission>;

bool SameFrame(const SkipFrame& a, const SkipFrame& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto& x = a[i];
        const auto& y = b[i];
        if (x.kind != y.kind || x.count != y.count || x.texture != y.texture || x.verts.size() != y.verts.size())
            return false;
        if (!x.verts.empty() && std::memcmp(x.verts.data(), y.verts.data(), x.verts.size() * sizeof x.verts[0]) != 0)
            return false;
    }
    return true;
}

class FrameSkipTest : public HudCtlFixture {
protected:
    void SetUp() override {
        HudCtlFixture::SetUp();
        CHUDEngineHooks hooks;
        hooks.engineTime = [this] { return now; };
        CHUDManager_Instance().SetEngineHooks(hooks);
        CHUDChangeStamp::SetVerify(false);
        CHUDChangeStamp::ResetMissedMarks();
        // What earlier tests drew and never flushed goes into nothing; no kept frame is left.
        CHUDManager_Instance().AttachDrawPrim(nullptr);
        CHUDRenderer_Instance().Flush();
        CHUDRenderer_Instance().ForgetKeptFrames();
        CHUDRenderer_Instance().SetDepth(1.0f);
        CHUDManager_Instance().AttachDrawPrim(&prim);
        CHUDInput_Instance().SetActiveScreen(2);
        HUDOnMouseMove(1000, 700); // away from every window

        dialog = new CHUDDialog(nullptr, 1, HUD_RECT(20, 20, 400, 300));
        ASSERT_EQ(screen->AddDialog(dialog), 1);
        label = new CHUDLabel(dialog, 2, HUD_RECT(10, 30, 200, 20));
        label->SetCaption(L"Label text");
        ASSERT_EQ(label->SetTips(L"A tooltip"), 1);
        check = new CHUDCheckBox(dialog, 3, HUD_RECT(10, 60, 120, 20));
        check->SetBGStyle(CHUDRes_Instance().GetBGStyle(1002)); // a box unchecked and one checked
        check->SetCaption(L"Check");
        list = new CHUDList(dialog, 4, HUD_RECT(10, 90, 200, 80));
        list->SetColumnInfo(0, 150, L"Rows");
        for (int i = 0; i < 20; ++i) list->InsertItem(L"Row " + std::to_wstring(i), i);
        edit = new CHUDEditBox(dialog, 5, HUD_RECT(10, 200, 200, 20));
        edit->SetText(L"typed");
    }

    void TearDown() override {
        CHUDChangeStamp::SetVerify(false);
        EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 0) << CHUDChangeStamp::GetLastMiss();
        CHUDManager_Instance().AttachDrawPrim(nullptr);
        CHUDRenderer_Instance().ForgetKeptFrames();
        HudCtlFixture::TearDown();
    }

    // A dialog of its own holding a focused edit box with text, drawn twice so that the next frame starts steady.
    void AddTypingBox(CountingDialog*& typing, CHUDEditBox*& input) {
        typing = new CountingDialog(nullptr, 40, HUD_RECT(500, 20, 220, 60));
        ASSERT_EQ(screen->AddDialog(typing), 1);
        input = new CHUDEditBox(typing, 2, HUD_RECT(10, 10, 200, 20));
        input->SetText(L"typing");
        input->SetFocus(1);
        Render();
        Render();
    }
    SkipFrame Render() {
        prim.submissions.clear();
        CHUDInput_Instance().Render();
        return prim.submissions;
    }

    // Renders until a frame is skipped; that frame. (While frames differ the renderer keeps one segment
    // in sixteen, so a screen at rest repeats within about twenty frames.)
    SkipFrame Steady() {
        const std::uint64_t skipped = CHUDChangeStamp::GetSkippedFrames();
        SkipFrame frame;
        for (int i = 0; i < 40 && CHUDChangeStamp::GetSkippedFrames() == skipped; ++i) frame = Render();
        EXPECT_GT(CHUDChangeStamp::GetSkippedFrames(), skipped) << "the steady screen was walked in every frame";
        return frame;
    }

    // A frame walked whatever the stamp says.
    SkipFrame Walked() {
        HUDMarkChanged();
        return Render();
    }

    float now = 100.0f;
    RecordingDrawPrim prim;
    CHUDDialog* dialog = nullptr;
    CHUDLabel* label = nullptr;
    CHUDCheckBox* check = nullptr;
    CHUDList* list = nullptr;
    CHUDEditBox* edit = nullptr;
};

TEST_F(FrameSkipTest, ASkippedFrameHandsTheEngineWhatAWalkedOneDoes) {
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    const SkipFrame walked = Walked();
    ASSERT_FALSE(walked.empty());
    renderer.ResetCount();
    Walked();
    const int walkedTriangles = renderer.GetTriangleCount();

    const SkipFrame skipped = Steady();
    EXPECT_TRUE(SameFrame(skipped, walked));
    renderer.ResetCount();
    const std::uint64_t before = CHUDChangeStamp::GetSkippedFrames();
    EXPECT_TRUE(SameFrame(Render(), walked));
    EXPECT_EQ(CHUDChangeStamp::GetSkippedFrames(), before + 1);
    EXPECT_EQ(renderer.GetTriangleCount(), walkedTriangles);
    EXPECT_FLOAT_EQ(renderer.GetDepth(), 1.0f);

    // Verify mode walks the frame it would skip and finds it the same.
    CHUDChangeStamp::SetVerify(true);
    EXPECT_TRUE(SameFrame(Render(), walked));
    EXPECT_EQ(CHUDChangeStamp::GetSkippedFrames(), before + 1);
    EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 0);
}

TEST_F(FrameSkipTest, EveryKindOfChangeIsDrawnInTheNextFrames) {
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"text", [this] { label->SetCaption(L"Another text"); }},
        {"hide", [this] { check->Show(0); }},
        {"show", [this] { check->Show(1); }},
        {"move", [this] { dialog->SetPos(HUD_POSITION(40, 30)); }},
        {"check", [this] { check->SetCheck(1); }},
        {"list scroll",
         [this] {
             CHUDMouseMsg wheel; // straight to the list, not through the input front end
             wheel.code = CHUDMouseMsg::kWheel;
             wheel.wheelDelta = -120;
             list->OnMouseWheel(wheel);
         }},
        {"focus", [this] { edit->SetFocus(1); }},
        {"caret blink time", [this] { now += 0.6f; }},
        {"tooltip shown", [this] { HUDOnMouseMove(label->GetScreenPos().x + 5, label->GetScreenPos().y + 5); }},
        {"tooltip text", [this] { ASSERT_EQ(label->SetTips(L"Another tooltip"), 1); }},
        {"tooltip hidden", [this] { label->EnableTips(0); }},
    };
    SkipFrame steady = Steady();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        // A look changed by its own draw (one that flips after drawing) shows one frame later, as it
        // does when every frame is walked.
        Render();
        const SkipFrame next = Render();
        EXPECT_FALSE(SameFrame(next, steady));
        EXPECT_TRUE(SameFrame(next, Walked()));
        steady = Steady();
        EXPECT_TRUE(SameFrame(steady, next));
    }
}

TEST_F(FrameSkipTest, BlocksStayOnScreenWhileFramesAreSkipped) {
    platform::SteppedClock clock(5000);
    platform::ScopedClock scoped(clock);
    CHUDManager& manager = CHUDManager_Instance();
    CHUDLabel* hidden = new CHUDLabel(dialog, 6, HUD_RECT(10, 230, 200, 20));
    hidden->SetCaption(L"Hidden soon");
    Walked();
    hidden->Show(0);
    Walked();
    const SkipFrame steady = Steady();
    manager.ReleaseIdleTextBlocks();
    // The frames look for idle blocks a second after the last look, skipped frames included.
    clock.Advance(CHUDTextBlock::kIdleReleaseMs + 1000);
    Render();
    manager.ReleaseIdleTextBlocksOnFrame();
    // Drawn in the last walk: still on screen, not given back; the next frame is skipped and the same.
    EXPECT_TRUE(SameFrame(Render(), steady));
    EXPECT_FALSE(label->GetTextBlock()->IsReleased());
    // Not drawn since it was hidden: given back although no frame was walked since.
    EXPECT_TRUE(hidden->GetTextBlock()->IsReleased());
}

// Dialogs are walked one by one: a frame in which one dialog changed walks that one and takes what the
// others submitted last time, before and after it, and draws what a frame walking every dialog draws.
TEST_F(FrameSkipTest, AChangeInOneDialogWalksOnlyItAndDrawsWhatAWalkedFrameDraws) {
    // Drawn in this order: one dialog under the changing one, the changing one, one over its right side.
    auto* below = new CountingDialog(nullptr, 10, HUD_RECT(0, 0, 300, 200));
    ASSERT_EQ(screen->AddDialog(below), 1);
    auto* belowLabel = new CHUDLabel(below, 2, HUD_RECT(10, 40, 200, 20));
    belowLabel->SetCaption(L"Below the changing dialog");
    auto* above = new CountingDialog(nullptr, 11, HUD_RECT(250, 150, 300, 200));
    ASSERT_EQ(screen->AddDialog(above), 1);
    auto* aboveLabel = new CHUDLabel(above, 2, HUD_RECT(10, 40, 200, 20));
    aboveLabel->SetCaption(L"Above it, overlapping");
    auto* aboveCheck = new CHUDCheckBox(above, 3, HUD_RECT(10, 70, 120, 20));
    aboveCheck->SetCaption(L"Above");
    ASSERT_EQ(screen->BringToFront(dialog), 1);
    ASSERT_EQ(screen->BringToFront(above), 1);

    const auto at = [](CHUDWindow* w) { return w->GetScreenPos() + HUD_POSITION(5, 5); };
    struct Change {
        const char* name;
        std::function<void()> apply;
        std::vector<CountingDialog*> still; // not walked for it
    };
    const std::vector<Change> changes = {
        {"text", [this] { label->SetCaption(L"Another text, longer than the first one"); }, {below, above}},
        {"check", [this] { check->SetCheck(1); }, {below, above}},
        {"list scroll",
         [this] {
             CHUDMouseMsg wheel;
             wheel.code = CHUDMouseMsg::kWheel;
             wheel.wheelDelta = -120;
             list->OnMouseWheel(wheel);
         },
         {below, above}},
        {"wheel through the input", [&] { HUDOnMouseWheel(-120, at(list).x, at(list).y); }, {below, above}},
        {"hover entered", [&] { HUDOnMouseMove(at(check).x, at(check).y); }, {below, above}},
        {"moved inside the hovered window", [&] { HUDOnMouseMove(at(check).x + 3, at(check).y + 2); }, {below, above}},
        {"hover left for another dialog", [&] { HUDOnMouseMove(at(aboveCheck).x, at(aboveCheck).y); }, {below}},
        {"tooltip shown", [&] { HUDOnMouseMove(at(label).x, at(label).y); }, {below}},
        {"tooltip follows the cursor", [&] { HUDOnMouseMove(at(label).x + 7, at(label).y + 3); }, {below, above}},
        {"the last dialog changes", [&] { aboveLabel->SetCaption(L"Changed above"); }, {below}},
        {"the first dialog changes", [&] { belowLabel->SetCaption(L"Changed below, and longer"); }, {above}},
        {"moved", [this] { dialog->SetPos(HUD_POSITION(60, 40)); }, {below, above}},
        {"raised", [this] { screen->BringToFront(dialog); }, {}},
        {"lowered again", [&] { screen->BringToFront(above); }, {}},
        {"hidden", [this] { dialog->Show(0); }, {}},
        {"shown", [this] { dialog->Show(1); }, {}},
        {"modal", [this] { ASSERT_EQ(screen->BeginModal(dialog), 1); }, {}},
        {"modal ended", [this] { screen->EndModal(dialog); }, {}},
        {"closed", [this] { dialog->Close(); }, {}},
        {"opened", [this] { dialog->Show(1); }, {}},
    };
    Steady();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        std::vector<int> draws;
        for (CountingDialog* d : change.still) draws.push_back(d->draws);
        change.apply();
        const SkipFrame first = Render();
        for (std::size_t i = 0; i < change.still.size(); ++i)
            EXPECT_EQ(change.still[i]->draws, draws[i]) << "a dialog that did not change was walked";
        EXPECT_TRUE(SameFrame(first, Walked()));
        // And the frames after it (a look changed by its own draw shows one frame later).
        Render();
        EXPECT_TRUE(SameFrame(Render(), Walked()));
        Steady();
    }
    EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 0) << CHUDChangeStamp::GetLastMiss();
}

// Verify mode walks a dialog it would not walk and checks that it submits what it did the last time: a
// change that marked nothing is found and the dialog named.
TEST_F(FrameSkipTest, CountdownsWalkOnlyTheirOwnDialogsWhenTheirSecondTurns) {
    // Two countdowns half a second apart in dialogs of their own, and a dialog that never changes.
    CountingDialog* timers[2] = {};
    for (int i = 0; i < 2; ++i) {
        timers[i] = new CountingDialog(nullptr, 20 + i, HUD_RECT(500, 20 + 60 * i, 200, 50));
        ASSERT_EQ(screen->AddDialog(timers[i]), 1);
        auto* countdown = new CHUDTimerLabel(timers[i], 2, HUD_RECT(10, 10, 180, 20));
        countdown->SetTimeFormat(L"%s");
        countdown->SetTime(600);
        now += 0.5f;
    }
    auto* still = new CountingDialog(nullptr, 30, HUD_RECT(500, 200, 200, 50));
    ASSERT_EQ(screen->AddDialog(still), 1);
    auto* stillLabel = new CHUDLabel(still, 2, HUD_RECT(10, 10, 180, 20));
    stillLabel->SetCaption(L"Never changes");
    Steady();

    const int seconds = 6, perSecond = 30;
    const int timerDraws[2] = {timers[0]->draws, timers[1]->draws};
    const int stillDraws = still->draws;
    const std::uint64_t skipped = CHUDChangeStamp::GetSkippedFrames();
    for (int frame = 0; frame < seconds * perSecond; ++frame) {
        now += 1.0f / perSecond;
        Render();
    }
    // A turned second walks its dialog once: the frames after it, until one repeats the last, walk no dialog
    // that did not change since.
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(timers[i]->draws - timerDraws[i], seconds - 1) << "countdown " << i;
        EXPECT_LE(timers[i]->draws - timerDraws[i], seconds + 1) << "countdown " << i;
    }
    EXPECT_EQ(still->draws, stillDraws) << "a countdown's second walked a dialog that did not change";
    EXPECT_GE(CHUDChangeStamp::GetSkippedFrames() - skipped, std::uint64_t(seconds * perSecond * 2 / 3));
}

// A label's new text is laid out in the walk that draws it: the change walks its dialog in that frame only.
TEST_F(FrameSkipTest, ALabelChangeWalksItsDialogInOneFrame) {
    auto* own = new CountingDialog(nullptr, 50, HUD_RECT(500, 300, 220, 60));
    ASSERT_EQ(screen->AddDialog(own), 1);
    auto* text = new CHUDLabel(own, 2, HUD_RECT(10, 10, 200, 20));
    text->SetCaption(L"First");
    Steady();
    for (const wchar_t* caption : {L"Other", L"A longer text than before", L""}) {
        SCOPED_TRACE(std::string(caption, caption + std::wcslen(caption)));
        const int draws = own->draws;
        text->SetCaption(caption);
        for (int frame = 0; frame < 20; ++frame) {
            now += 1.0f / 30;
            Render();
        }
        EXPECT_EQ(own->draws - draws, 1);
        EXPECT_TRUE(SameFrame(Render(), Walked()));
        Steady();
    }
}

// A focused edit box's caret blinks twice a second: its blink marks its own dialog, not every dialog, walks it
// once, in the frame the blink turns, and every frame is the one a walked frame draws.
TEST_F(FrameSkipTest, ABlinkingCaretMarksOnlyItsOwnDialog) {
    CountingDialog* typing = nullptr;
    CHUDEditBox* input = nullptr;
    ASSERT_NO_FATAL_FAILURE(AddTypingBox(typing, input));

    int blinkWalks = 0; // walks of the caret's dialog in the frames rendered, not in those walked to compare
    int marksForAll = 0;
    for (int frame = 0; frame < 3 * 30; ++frame) {
        now += 1.0f / 30;
        const std::uint64_t all = CHUDChangeStamp::GetAll();
        const int draws = typing->draws;
        const SkipFrame drawn = Render();
        blinkWalks += typing->draws - draws;
        marksForAll += CHUDChangeStamp::GetAll() != all;
        // The caret's state is the one a walk of every dialog draws.
        if (frame % 10 == 0) {
            EXPECT_TRUE(SameFrame(drawn, Walked())) << "frame " << frame;
        }
    }
    EXPECT_EQ(marksForAll, 0) << "the caret's blink walked every dialog";
    EXPECT_GE(blinkWalks, 5) << "the caret's dialog was not walked when it blinked";
    EXPECT_LE(blinkWalks, 3 * 2 + 1) << "a blink walked the caret's dialog more than once";
}

// Typing moves the caret and restarts its blink: only the edit box's dialog is walked, and the frame is the
// one a walk of every dialog draws.
TEST_F(FrameSkipTest, TypingMarksOnlyTheEditBoxsDialog) {
    CountingDialog* typing = nullptr;
    CHUDEditBox* input = nullptr;
    ASSERT_NO_FATAL_FAILURE(AddTypingBox(typing, input));
    for (const wchar_t* text : {L"typing a", L"typing ab", L"t"}) {
        SCOPED_TRACE(std::string(text, text + std::wcslen(text)));
        const std::uint64_t all = CHUDChangeStamp::GetAll();
        const int draws = typing->draws;
        input->SetText(text);
        EXPECT_EQ(CHUDChangeStamp::GetAll(), all) << "moving the caret marked every dialog";
        const SkipFrame drawn = Render();
        EXPECT_GT(typing->draws, draws);
        EXPECT_TRUE(SameFrame(drawn, Walked()));
    }
}

// A window's tooltip is drawn only while the window is hovered: a new tooltip on a window that is not (a clock
// in a status tooltip, renewed every second) leaves its dialog unwalked; on a hovered one it walks the dialog,
// and verify mode finds the frames it is not walked in as they were.
TEST_F(FrameSkipTest, ANewTooltipWalksItsDialogOnlyWhileItCanShow) {
    auto* other = new CHUDDialog(nullptr, 10, HUD_RECT(500, 20, 200, 100));
    ASSERT_EQ(screen->AddDialog(other), 1);
    auto* ticking = new CHUDLabel(other, 2, HUD_RECT(10, 30, 150, 20));
    Walked();
    Steady();
    CHUDChangeStamp::SetVerify(true);
    int tick = 0;
    const auto renew = [&](int frames) { // a new tooltip in every frame; answers the frames that walked `dialog`
        int walked = 0;
        for (int i = 0; i < frames; ++i) {
            const std::uint32_t last = dialog->GetDrawUnit().lastWalk;
            ticking->SetCaption(L"Tick " + std::to_wstring(++tick)); // the frame is walked for the other dialog
            EXPECT_EQ(label->SetTips(L"Server time 12:00:" + std::to_wstring(tick % 60)), 1);
            CHUDChangeStamp::SetVerify(false);
            Render();
            CHUDChangeStamp::SetVerify(true);
            if (dialog->GetDrawUnit().lastWalk != last) ++walked;
            Render(); // verify mode walks every dialog
        }
        return walked;
    };
    EXPECT_EQ(renew(5), 0);
    HUDOnMouseMove(20 + 10 + 20, 20 + 30 + 5); // over the label
    Render();
    ASSERT_TRUE(label->IsHovered());
    EXPECT_EQ(renew(5), 5);
    HUDOnMouseMove(1000, 700);
    Render();
    // The last tooltip shown, given back in the first of these frames, had drawn in the dialog's last walk.
    EXPECT_LE(renew(5), 1);
    EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 0) << CHUDChangeStamp::GetLastMiss();
}

TEST_F(FrameSkipTest, VerifyModeFindsADialogThatChangedWithoutAMark) {
    // Draws a rectangle more when told so behind the HUD's back.
    class Unmarked : public CHUDWindow {
    public:
        Unmarked(CHUDWindow* parent) : CHUDWindow(0, parent, 2, HUD_RECT(10, 30, 50, 20)) {}
        void Draw(const CHUDDrawContext& context) override {
            CHUDWindow::Draw(context);
            if (!extra) return;
            const HUDFillRect rect{GetScreenPos().x, GetScreenPos().y, 20, 10, 0xFF00FF00};
            CHUDRenderer_Instance().FillRects(&rect, 1);
        }
        bool extra = false;
    };
    auto* other = new CHUDDialog(nullptr, 10, HUD_RECT(300, 300, 200, 100));
    ASSERT_EQ(screen->AddDialog(other), 1);
    other->SetWindowName("Other");
    auto* unmarked = new Unmarked(other);
    Steady();
    CHUDChangeStamp::SetVerify(true);
    label->SetCaption(L"Marked through its window");
    Render();
    Render();
    EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 0) << CHUDChangeStamp::GetLastMiss();

    unmarked->extra = true;
    label->SetCaption(L"Marked again"); // the frame is walked for the first dialog only
    Render();
    EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 1);
    EXPECT_NE(CHUDChangeStamp::GetLastMiss().find("dialog \"Other\""), std::string::npos)
        << CHUDChangeStamp::GetLastMiss();
    CHUDChangeStamp::ResetMissedMarks();
}

// A dialog holding a window of a shell type is walked in every walked frame, unless the shell names the type
// as one that marks its changes; a window without a parent, or one of the library's types, never asks for it.
TEST_F(FrameSkipTest, DialogsHoldingShellWidgetsAreWalkedInEveryWalkedFrameUnlessTheirTypesMark) {
    constexpr int kMarking = kHUDWidgetTypeCount + 20, kUnmarking = kHUDWidgetTypeCount + 21;
    SetShellWidgetMarksProvider([](int typeId) { return typeId == kMarking; });
    struct Holder {
        const char* name;
        std::vector<int> types; // windows in it, the first one a child of the next
        bool walked;            // in a frame walked for another dialog
    };
    const Holder holders[] = {
        {"nothing of the shell", {0}, false},
        {"a marking type", {kMarking}, false},
        {"an unmarking type", {kUnmarking}, true},
        {"both", {kMarking, kUnmarking}, true},
        {"an unmarking type inside a marking one", {kUnmarking, kMarking}, true},
    };
    std::vector<CountingDialog*> dialogs;
    int id = 40;
    for (const Holder& holder : holders) {
        auto* d = new CountingDialog(nullptr, id++, HUD_RECT(500, 20 + 40 * static_cast<int>(dialogs.size()), 200, 30));
        ASSERT_EQ(screen->AddDialog(d), 1);
        CHUDWindow* parent = d;
        for (auto it = holder.types.rbegin(); it != holder.types.rend(); ++it)
            parent = new CHUDContainer(*it, parent, -1, HUD_RECT(0, 0, 10, 10));
        dialogs.push_back(d);
    }
    CHUDWindow loose(kUnmarking, nullptr, -1, HUD_RECT(0, 0, 10, 10));
    EXPECT_FALSE(loose.GetDrawUnit().drawsGameWork);
    Steady();
    std::vector<int> draws;
    for (CountingDialog* d : dialogs) draws.push_back(d->draws);
    label->SetCaption(L"A change in another dialog");
    Render();
    for (std::size_t i = 0; i < dialogs.size(); ++i)
        EXPECT_EQ(dialogs[i]->draws - draws[i], holders[i].walked ? 1 : 0) << holders[i].name;
    SetShellWidgetMarksProvider(nullptr);
    EXPECT_FALSE(WidgetTypeMarksItsChanges(kMarking));
    EXPECT_TRUE(WidgetTypeMarksItsChanges(0));
}

// Text blocks of a dialog that is not walked while another one is stay on screen: none is given back.
TEST_F(FrameSkipTest, BlocksOfDialogsNotWalkedStayOnScreen) {
    platform::SteppedClock clock(5000);
    platform::ScopedClock scoped(clock);
    auto* other = new CHUDDialog(nullptr, 10, HUD_RECT(300, 300, 200, 100));
    ASSERT_EQ(screen->AddDialog(other), 1);
    auto* ticking = new CHUDLabel(other, 2, HUD_RECT(10, 30, 150, 20));
    Walked();
    Steady();
    for (int i = 0; i < 4; ++i) {
        ticking->SetCaption(L"Tick " + std::to_wstring(i)); // only this dialog is walked
        Render();
        clock.Advance(CHUDTextBlock::kIdleReleaseMs / 2 + 100);
        CHUDManager_Instance().ReleaseIdleTextBlocks();
    }
    EXPECT_FALSE(label->GetTextBlock()->IsReleased());
    const SkipFrame frame = Render();
    EXPECT_TRUE(SameFrame(frame, Walked()));
    // Hidden, its blocks are given back once idle as before.
    dialog->Show(0);
    Render();
    clock.Advance(CHUDTextBlock::kIdleReleaseMs + 100);
    Render();
    CHUDManager_Instance().ReleaseIdleTextBlocks();
    EXPECT_TRUE(label->GetTextBlock()->IsReleased());
}

} // namespace
