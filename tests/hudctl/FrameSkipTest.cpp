// Frames in which nothing changed are not walked: the engine gets the last frame's primitives again, and
// a change of any kind is drawn in the next frame as a walked frame draws it. Verify mode is off here so
// that the frames really are skipped.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "HudCtlFixture.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDTextBlock.h"
#include "hudwire/RecordingDrawPrim.h"
#include "platform/Clock.h"

namespace {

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
        // A look changed by its own draw (the caret toggles after drawing) shows one frame later, as it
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
    manager.ReleaseIdleTextBlocks(); // idle blocks are looked for while the frames are skipped too
    clock.Advance(CHUDTextBlock::kIdleReleaseMs + 1000);
    Render();
    manager.ReleaseIdleTextBlocks();
    // Drawn in the last walk: still on screen, not given back; the next frame is skipped and the same.
    EXPECT_TRUE(SameFrame(Render(), steady));
    EXPECT_FALSE(label->GetTextBlock()->IsReleased());
    // Not drawn since it was hidden: given back although no frame was walked since.
    EXPECT_TRUE(hidden->GetTextBlock()->IsReleased());
}

} // namespace
