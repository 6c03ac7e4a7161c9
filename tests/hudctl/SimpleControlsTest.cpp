// Progress and circular bars, the roller, ticker, count-down label, arrow, resize button, blank, frame,
// picture and browser: their edge cases, events and readers.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "HudCtlFixture.h"
#include "hudlib/CHUDStylePiece.h"
#include "hudlib/HUDArrow.h"
#include "hudlib/HUDBitLabel.h"
#include "hudlib/HUDBlank.h"
#include "hudlib/HUDBrowser.h"
#include "hudlib/HUDCircularBar.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDImage.h"
#include "hudlib/HUDLabelProgressBar.h"
#include "hudlib/HUDLuaThread.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDResizeButton.h"
#include "hudlib/HUDRoller.h"
#include "hudlib/HUDTicker.h"
#include "hudlib/HUDTimerLabel.h"
#include "platform/RuntimeModule.h"

namespace {

// Exercises the small HUD controls one by one: a test makes a control inside a shared dialog,
// feeds it mouse messages or draws it, and compares its getters and events with worked-out values.
// Time comes from the member now through an engine hook, so a test moves the clock and draws again
// to make a control age, scroll or count down. Record turns events into short text lines in log,
// which shows their order as well as their values. Tests that draw flush the renderer afterwards,
// so no queued work is left for the next one.
class SimpleControlsTest : public HudCtlFixture {
protected:
    void SetUp() override {
        HudCtlFixture::SetUp();
        CHUDInput_Instance().SetActiveScreen(2);
        dialog = new CHUDDialog(nullptr, 1, HUD_RECT(0, 0, 600, 400));
        ASSERT_EQ(screen->AddDialog(dialog), 1);
        CHUDEngineHooks hooks;
        // The hook reads the member at every call, so assigning to now is enough to move time for
        // all the controls.
        hooks.engineTime = [this] { return now; };
        CHUDManager_Instance().SetEngineHooks(hooks);
    }
    // Records the listed events of a window natively, with their values.
    void Record(CHUDWindow* w, std::initializer_list<int> ids) {
        // One handler per event id, with the id captured by value, so each line starts with the
        // event that caused it.
        for (int id : ids)
            w->BindNativeEvent(static_cast<void*>(w), id, [this, id](CHUDEventArgs* a) {
                // A plain event gives just its id, such as "8". A value is added after a slash, as
                // in "122/50", and a resize adds its distance, as in "6/5,3".
                std::string line = std::to_string(id);
                if (auto* v = dynamic_cast<CHUDValueEventArgs*>(a)) line += "/" + std::to_string(v->value);
                if (auto* r = dynamic_cast<CHUDResizeEventArgs*>(a))
                    line += "/" + std::to_string(r->position.x) + "," + std::to_string(r->position.y);
                log.push_back(line);
            });
    }
    // The point counts from the window's own top left corner, and the origin tells where that
    // corner is on the screen.
    static CHUDMouseMsg At(CHUDWindow* w, int x, int y) {
        CHUDMouseMsg msg;
        msg.point = HUD_POSITION(x, y);
        msg.origin = w->GetScreenPos();
        return msg;
    }
    CHUDDrawContext Context() const {
        CHUDDrawContext context;
        // Clipping to the whole screen keeps the clip from cutting off what a test draws.
        context.clip = CHUDManager_Instance().GetScreenRect();
        return context;
    }

    // Seconds on the test's clock. Starting at 100 leaves the times in the tests easy to read:
    // 102.5 is 2.5 seconds after the start.
    float now = 100.0f;
    CHUDDialog* dialog = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(SimpleControlsTest, ProgressBarValuesAndCursor) {
    // The default split style has 8-pixel borders: a 116-pixel bar has a 100-pixel centre piece.
    auto* bar = new CHUDProgressBar(dialog, 5, HUD_RECT(10, 10, 116, 24), 1, 1);
    // A new bar stands at 50 in a range of 0 to 100, and 150 is cut to 100.
    EXPECT_EQ(bar->SetProgress(150), 50); // answers the old value
    EXPECT_EQ(bar->GetProgress(), 100);
    EXPECT_EQ(bar->SetProgress(-5), 100);
    EXPECT_EQ(bar->GetProgress(), 0);
    // A cursor range without a span is widened by one, so 5 to 5 becomes 5 to 6.
    bar->SetCursorRange(5, 5, 1);
    int low = 0, high = 0;
    bar->GetCursorRange(low, high);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 6);

    bar->SetCursorRange(0, 100, 1);
    Record(bar, {HUDEvent::DragCursor, HUDEvent::LeftReleased});
    CHUDMouseMsg down = At(bar, 50, 5);
    bar->OnLeftButtonDown(down);
    EXPECT_EQ(CHUDInput_Instance().GetCapture(), bar);
    // The bar holds the capture and so still follows the mouse outside its own area; pixel 400 is
    // cut to the last one, 100.
    CHUDMouseMsg far = At(bar, 400, 5); // past the right end
    bar->OnMouseMove(far);
    EXPECT_EQ(bar->GetCursorPixel(), 100);
    EXPECT_EQ(bar->GetCursorProgess(), 100);
    bar->OnLeftButtonUp(far);
    EXPECT_EQ(CHUDInput_Instance().GetCapture(), nullptr);
    // The press already sets the cursor and fires, the move fires its new value, and the release
    // comes last.
    EXPECT_EQ(log, (Log{"122/50", "122/100", "8"}));

    // Fill and pending widths over the 100-pixel area.
    bar->SetProgress(40);
    bar->SetPendingAmount(20);
    bar->Draw(Context());
    // With 100 values over 100 pixels, a value of 40 fills 40 pixels and 20 pending take the next
    // 20.
    EXPECT_EQ(bar->GetFillWidth(), 40);
    EXPECT_EQ(bar->GetPendingWidth(), 20);
    bar->SetProgress(90);
    // No draw lies between, so the width follows the values at once: 90 and 20 would pass the end,
    // and 10 are left.
    EXPECT_EQ(bar->GetPendingWidth(), 10); // what is left of the area
    CHUDRenderer_Instance().Flush();
}

TEST_F(SimpleControlsTest, EmptyRangesDrawNothingAndPutTheCursorAtTheMinimum) {
    auto* bar = new CHUDProgressBar(dialog, 5, HUD_RECT(10, 10, 116, 24), 1, 1);
    // Minimum and maximum are the same, so a share can't be worked out by dividing by the span.
    // The bar counts as empty although its value equals the maximum.
    bar->SetProgressRange(7, 7);
    bar->SetProgress(7);
    bar->Draw(Context());
    EXPECT_EQ(bar->GetFillWidth(), 0);
    EXPECT_EQ(bar->GetPendingWidth(), 0);
    // A bar whose centre piece has no width: the cursor stays at the minimum.
    auto* thin = new CHUDProgressBar(dialog, 6, HUD_RECT(10, 40, 16, 24), 0, 1);
    thin->SetCursorRange(3, 9, 1);
    CHUDMouseMsg down = At(thin, 10, 5);
    thin->OnLeftButtonDown(down);
    thin->OnLeftButtonUp(down);
    // Two 8-pixel borders use up the whole width of 16, so the press has no pixels to measure
    // against and gives 3, the low end of 3 to 9.
    EXPECT_EQ(thin->GetCursorProgess(), 3);

    auto* circle = new CHUDCircularBar(dialog, 7, HUD_RECT(0, 0, 64, 64));
    circle->SetRange(4, 4, 1);
    circle->SetProgress(4);
    EXPECT_TRUE(circle->SectorTriangles().empty());
    CHUDRenderer_Instance().Flush();
}

// Scripts set any range: a span wider than an int still gives the share of the value in it.
TEST_F(SimpleControlsTest, RangesWiderThanAnIntGiveTheirShare) {
    constexpr int kLow = std::numeric_limits<int>::min();
    constexpr int kHigh = std::numeric_limits<int>::max();
    // The spans from -2 to the highest int and from the lowest int to 0 already pass an int, and
    // so does the full range. Half of such a range must still fill 50 of 100 pixels. A sector of
    // half the circle or a hair more has 3 triangles, and the full one has 5.
    struct {
        int minimum, maximum, progress;
        int fill;              // of the 100-pixel area
        std::size_t triangles; // of the circle's sector
    } cases[] = {
        {-2, kHigh, kHigh / 2, 50, 3}, // a hair past half
        {-2, kHigh, kHigh, 100, 5},
        {-2, kHigh, -2, 0, 0},
        {kLow, kHigh, 0, 50, 3},
        {kLow, kHigh, kHigh, 100, 5},
        {kLow, 0, kLow / 2, 50, 3},
        {kLow, 0, kLow, 0, 0},
    };
    auto* bar = new CHUDProgressBar(dialog, 5, HUD_RECT(10, 10, 116, 24), 1, 1);
    // Drawn with a fill picture (a piece per state) instead of the split fill as well.
    CHUDStylePiece picture[7];
    for (CHUDStylePiece& piece : picture) {
        piece.width = 100;
        piece.height = 8;
    }
    auto* pictured = new CHUDProgressBar(dialog, 6, HUD_RECT(10, 40, 116, 24));
    pictured->SetBarFillImage(picture);
    auto* circle = new CHUDCircularBar(dialog, 7, HUD_RECT(0, 0, 64, 64));
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.minimum) + ".." + std::to_string(c.maximum) + " at " +
                                  std::to_string(c.progress);
        for (CHUDProgressBar* b : {bar, pictured}) {
            // The range is set before the value, because the value is held within the range in
            // force at that moment.
            b->SetProgressRange(c.minimum, c.maximum);
            b->SetProgress(c.progress);
            // The largest pending amount: adding it to the progress as an int would overflow, yet
            // the width must stay between 0 and the free rest of the area.
            b->SetPendingAmount(kHigh);
            b->Draw(Context());
        }
        EXPECT_EQ(bar->GetFillWidth(), c.fill) << label;
        EXPECT_GE(bar->GetPendingWidth(), 0) << label;
        EXPECT_LE(bar->GetPendingWidth(), 100 - c.fill) << label; // within the rest of the area
        circle->SetRange(c.minimum, c.maximum, 1);
        circle->SetProgress(c.progress);
        EXPECT_EQ(circle->SectorTriangles().size(), c.triangles) << label;
    }
    // The array is a local of this test, so the bar is parted from it before it goes out of scope.
    pictured->SetBarFillImage(nullptr);
    CHUDRenderer_Instance().Flush();
}

TEST_F(SimpleControlsTest, CircularBarSectors) {
    auto* circle = new CHUDCircularBar(dialog, 7, HUD_RECT(0, 0, 64, 64));
    // The sector starts at 12 o'clock, runs clockwise and is split at each corner of the square it
    // passes. At 10 it ends at 36 degrees, before the first corner at 45, so one triangle does. At
    // 25 it has passed one corner and needs 2, at 50 two corners and 3, at 100 all four and 5. An
    // area of -1 is not checked.
    struct {
        int progress;
        std::size_t triangles;
        double area; // in pixels of the 64 x 64 square
    } cases[] = {{0, 0, 0}, {100, 5, 64.0 * 64}, {50, 3, 64.0 * 32}, {25, 2, 64.0 * 16}, {10, 1, -1}};
    for (const auto& c : cases) {
        circle->SetProgress(c.progress);
        const std::vector<HUDTexTriangle> tris = circle->SectorTriangles();
        EXPECT_EQ(tris.size(), c.triangles) << c.progress;
        double area = 0;
        for (const HUDTexTriangle& t : tris) {
            const auto& a = t.verts[0];
            const auto& b = t.verts[1];
            const auto& d = t.verts[2];
            // Half the cross product of two edges is the triangle's area, and the absolute value
            // makes the order of its corners irrelevant.
            area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
            // Each corner must lie in the square. Together with the summed area this shows that
            // the triangles cover the right share and don't reach outside.
            for (const auto& v : t.verts) {
                EXPECT_GE(v.x, 0);
                EXPECT_LE(v.x, 64);
                EXPECT_GE(v.y, 0);
                EXPECT_LE(v.y, 64);
                EXPECT_EQ(v.colour, 0xFFFFFFFFu);
            }
        }
        if (c.area >= 0) { EXPECT_NEAR(area, c.area, 1.0) << c.progress; }
    }
    // At 0 the rim sprite stands at 12 o'clock, at 25 at 3 o'clock.
    circle->SetProgress(0);
    EXPECT_EQ(circle->SpriteCentre().x, 32);
    EXPECT_EQ(circle->SpriteCentre().y, 0);
    circle->SetSpriteRadius(20);
    circle->SetSpriteRadius(-1); // left as it is
    circle->SetProgress(25);
    // The centre is at 32, 32, so a radius of 20 puts the sprite at 32 + 20 = 52. The refused -1
    // would have moved it elsewhere.
    EXPECT_EQ(circle->SpriteCentre().x, 52);
    EXPECT_EQ(circle->SpriteCentre().y, 32);
}

TEST_F(SimpleControlsTest, RollerAgesAndFadesItsLines) {
    auto* roller = new CHUDRoller(dialog, 8, HUD_RECT(0, 0, 300, 100));
    EXPECT_EQ(roller->GetMaxMessage(), 1); // limit 1 until set
    roller->SetMaxMessage(0);              // ignored
    EXPECT_EQ(roller->GetMaxMessage(), 1);
    roller->SetMaxMessage(3);
    // Times are given in milliseconds, while the clock runs in seconds: a line stands for 2
    // seconds, fades for 1 and is gone after 3.
    roller->SetExistTime(2000);
    roller->SetFadeTime(1000);
    // Four lines against a limit of three: the oldest is dropped, so the second becomes the first.
    for (const wchar_t* text : {L"一", L"二", L"三", L"四"}) roller->AddMessage(text, 0xFFFF0000);
    ASSERT_EQ(roller->GetLines().size(), 3u);
    EXPECT_EQ(roller->GetLines()[0].text, L"二");

    // All the lines were added at 100. At 101.9 they are still solid; at 102.5 half the fade is
    // over, which leaves 127 of 255; at 103.1 their 3 seconds are up.
    struct {
        float at;
        std::size_t lines;
        std::uint32_t alpha;
    } steps[] = {{101.9f, 3, 0xFF}, {102.5f, 3, 127}, {103.1f, 0, 0}};
    for (const auto& s : steps) {
        now = s.at;
        // The lines age while drawing, so each step must draw before it looks at them.
        roller->Draw(Context());
        ASSERT_EQ(roller->GetLines().size(), s.lines) << s.at;
        if (s.lines) { EXPECT_EQ(roller->GetLines()[0].colour >> 24, s.alpha) << s.at; }
        // Fading changes the top byte only; the red below it stays as it was given.
        EXPECT_EQ(roller->GetLines().empty() ? 0u : roller->GetLines()[0].colour & 0xFFFFFF, s.lines ? 0xFF0000u : 0u);
    }

    // Paused behind a fixed text, lines neither fade nor expire; the paused span does not count.
    roller->AddMessage(L"五", 0xFF00FF00);
    roller->Pause();
    roller->SetFixedMessage(L"固定", 0xFFFFFFFF);
    // The line was added at 103.1, so without the pause it would have been gone by 106.1.
    now = 110.0f;
    roller->Draw(Context());
    ASSERT_EQ(roller->GetLines().size(), 1u);
    roller->SetFixedMessage(L"", 0);
    roller->Resume();
    now = 111.0f;
    roller->Draw(Context());
    ASSERT_EQ(roller->GetLines().size(), 1u);
    // Only the second since Resume counts, from 110 to 111. That is less than the 2 seconds of
    // full display, so the line is still solid.
    EXPECT_EQ(roller->GetLines()[0].colour >> 24, 0xFFu);
    CHUDRenderer_Instance().Flush();
}

TEST_F(SimpleControlsTest, TickerRestartsOnceItsTextHasLeft) {
    auto* ticker = new CHUDTicker(dialog, 9, HUD_RECT(0, 0, 100, 20));
    // The speed is in pixels per second: half a second moves the text by 50.
    ticker->SetSpeed(100);
    ticker->SetText(L"滚动的文字");
    Record(ticker, {HUDEvent::TickerRestart});
    ticker->Draw(Context());
    // The first draw places the text just past the right edge of the 100-pixel control.
    EXPECT_EQ(ticker->GetClientOffset().x, 100);
    now += 0.5f;
    ticker->Draw(Context());
    EXPECT_EQ(ticker->GetClientOffset().x, 50);
    now += 1.5f; // 200 pixels: the text (narrower than 100) has left
    ticker->Draw(Context());
    EXPECT_EQ(ticker->GetClientOffset().x, 100);
    // A further draw at the same time must not count as another restart, so the log is checked
    // only after it.
    ticker->Draw(Context());
    EXPECT_EQ(log, (Log{"125"}));
    EXPECT_EQ(ticker->GetLoops(), 1);
    CHUDRenderer_Instance().Flush();
}

TEST_F(SimpleControlsTest, CountDownShowsWordsThenTheFinalCaption) {
    auto* label = new CHUDTimerLabel(dialog, 10, HUD_RECT(0, 0, 200, 20));
    // A caption set before the count-down is kept as the text to show at its end.
    label->SetCaption(L"结束");
    label->SetTime(90);
    EXPECT_EQ(label->GetCaption(), L"1分30秒");
    // 30.5 of 90 seconds have passed. The 59.5 left are shown as 60, which is one minute, and the
    // zero seconds are left out.
    now += 30.5f;
    label->Draw(Context());
    EXPECT_EQ(label->GetCaption(), L"1分");
    // Now 89.5 seconds have passed, and the last half second still shows as 1.
    now += 59.0f;
    label->Draw(Context());
    EXPECT_EQ(label->GetCaption(), L"1秒");
    // At 90.5 seconds the count is over and the final caption returns.
    now += 1.0f;
    label->Draw(Context());
    EXPECT_EQ(label->GetCaption(), L"结束");
    // The count-down format is its own; the caption setter does not touch it.
    label->SetTimeFormat(L"剩余%s");
    label->SetTime(61);
    // The words for 61 seconds take the place of %s in the format.
    EXPECT_EQ(label->GetCaption(), L"剩余1分1秒");
    EXPECT_EQ(label->GetFinalCaption(), L"结束");
    // Setting 0 does not touch the caption; the draw that finds the time used up brings the final
    // one.
    label->SetTime(0); // nothing new until the next draw
    EXPECT_EQ(label->GetCaption(), L"剩余1分1秒");
    label->Draw(Context());
    EXPECT_EQ(label->GetCaption(), L"结束");
    CHUDRenderer_Instance().Flush();
}

TEST_F(SimpleControlsTest, ArrowsBetweenWindows) {
    // This label covers 10 to 50 across and 10 to 30 down; the targets are placed around it.
    auto* a = new CHUDLabel(dialog, 11, HUD_RECT(10, 10, 40, 20));
    struct {
        HUD_RECT to;
        int pieces;
    } cases[] = {
        {{100, 10, 40, 20}, 0x108},    // beside, same height: straight right
        {{10, 100, 40, 20}, 0x202},    // below: straight down
        {{200, 100, 40, 20}, 0x388},   // below and far right: down, then right
        {{-200, -100, 40, 20}, 0x314}, // above and far left: up, then left
        {{10, 10, 40, 20}, 0},         // itself
    };
    for (const auto& c : cases) {
        auto* b = new CHUDLabel(dialog, 12, c.to);
        auto* arrow = new CHUDArrow(dialog, 13, HUD_RECT());
        // Two windows in the same place can't be joined: Connect answers 0 and the arrow has no
        // pieces.
        EXPECT_EQ(arrow->Connect(a, b), c.pieces ? 1 : 0);
        EXPECT_EQ(arrow->GetPieces(), c.pieces) << c.to.pos.x << "," << c.to.pos.y;
        // Both go before the next case, so just one target and one arrow exist at a time.
        dialog->RemoveChild(arrow);
        dialog->RemoveChild(b);
    }
    // The straight right arrow runs from a's right edge to b's left edge.
    auto* b = new CHUDLabel(dialog, 12, HUD_RECT(100, 10, 40, 20));
    auto* arrow = new CHUDArrow(dialog, 13, HUD_RECT());
    arrow->Connect(a, b);
    // The first label ends at 10 + 40 = 50 and the second starts at 100, which leaves an arrow 50
    // wide.
    EXPECT_EQ(arrow->GetPos().x, 50);
    EXPECT_EQ(arrow->GetSize().width, 50);
}

TEST_F(SimpleControlsTest, ResizeButtonReportsTheDistanceAndNoClick) {
    auto* button = new CHUDResizeButton(dialog, 14, HUD_RECT(100, 100, 10, 10));
    Record(button, {HUDEvent::Resizing, HUDEvent::Click, HUDEvent::LeftReleased});
    CHUDMouseMsg down = At(button, 5, 5);
    button->OnLeftButtonDown(down);
    EXPECT_EQ(CHUDInput_Instance().GetCapture(), button);
    // From the press at 5, 5 to 10, 8 is a distance of 5, 3.
    CHUDMouseMsg moved = At(button, 10, 8);
    button->OnMouseMove(moved);
    // Back at the point of the press the distance is 0, 0, because it counts from the press and
    // not from the last move, which would give -5, -3.
    button->OnMouseMove(down);
    button->OnLeftButtonUp(down);
    EXPECT_EQ(CHUDInput_Instance().GetCapture(), nullptr);
    // Once the mouse has moved, the release is neither reported as such nor taken for a click.
    EXPECT_EQ(log, (Log{"6/5,3", "6/0,0"}));

    log.clear();
    button->OnLeftButtonDown(down);
    button->OnLeftButtonUp(down);
    EXPECT_EQ(log, (Log{"8", "107"})); // a press without a move is a click
}

TEST_F(SimpleControlsTest, BlankSwallowsClicksAndShowsItsTip) {
    auto* blank = new CHUDBlank(dialog, 15, HUD_RECT(20, 20, 50, 50));
    ASSERT_EQ(blank->SetTips(L"空白"), 1);
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    // Empties the queue so that the count below comes from the blank's own draw.
    renderer.Flush();
    // This goes through the general input entry in screen coordinates, not straight to the
    // control, because the input has to find the hovered window. The point 30, 30 lies within the
    // blank's 20 to 70.
    HUDOnMouseMove(30, 30);
    ASSERT_TRUE(blank->IsHovered());
    blank->Draw(Context());
    EXPECT_GT(renderer.GetPendingCount(3), 0); // only the tip's text: the blank itself draws nothing
    renderer.Flush();
    CHUDMouseMsg down = At(blank, 5, 5);
    blank->OnLeftButtonDown(down);
    // The blank takes the press although it shows nothing, so what lies beneath it doesn't get it.
    EXPECT_EQ(down.handledBy, blank);
}

TEST_F(SimpleControlsTest, FrameStatesAndAlpha) {
    auto* frame = new CHUDFrame(dialog, 16, HUD_RECT(0, 0, 40, 40));
    frame->SetAlpha(0x80);
    // The alpha becomes the top byte of the colour, and the white below it stays.
    EXPECT_EQ(frame->GetRender().GetColor(), 0x80FFFFFFu);
    frame->Enable(0);
    frame->Draw(Context());
    EXPECT_EQ(frame->GetRender().GetState(), 3);
    frame->Enable(1);
    CHUDDrawContext disabled = Context();
    // A disabled state handed down by the context wins over a frame that is itself enabled.
    disabled.drawState = 3;
    frame->Draw(disabled);
    EXPECT_EQ(frame->GetRender().GetState(), 3);
    frame->Draw(Context());
    // The state is worked out anew at each draw, so the disabled look does not stick.
    EXPECT_EQ(frame->GetRender().GetState(), 0);
    CHUDRenderer_Instance().Flush();
}

TEST_F(SimpleControlsTest, PictureClicksOnce) {
    auto* picture = new CHUDPicture(dialog, 17, HUD_RECT(0, 0, 40, 40));
    Record(picture, {HUDEvent::Click});
    CHUDMouseMsg msg = At(picture, 5, 5);
    picture->OnLeftButtonDown(msg);
    // The release uses up the press, so the second release has nothing to turn into a click.
    picture->OnLeftButtonUp(msg);
    picture->OnLeftButtonUp(msg); // not pressed any more
    EXPECT_EQ(log, (Log{"107"}));
}

TEST_F(SimpleControlsTest, BrowserContentModule) {
    auto* browser = new CHUDBrowser(dialog, 18, HUD_RECT(20, 30, 200, 100));
    // A module that is not there: created, no content, nothing drawn.
    CHUDBrowser::SetModulePath("/nonexistent/Widget.dll");
    // Create succeeds even if the module can't be opened: the browser then exists without content.
    EXPECT_EQ(browser->Create(1), 1);
    EXPECT_TRUE(browser->IsCreated());
    EXPECT_FALSE(browser->HasContent());
    // A browser that is already created ignores a further Create, so it is destroyed before the
    // next module is tried.
    browser->Destroy();

#ifdef ZOR_WIDGET_MODULE
    CHUDBrowser::SetModulePath(ZOR_WIDGET_MODULE);
    browser->SetURL(L"http://example.org/"); // before Create: only stored
    ASSERT_EQ(browser->Create(2), 1);
    ASSERT_TRUE(browser->HasContent());
    const engine::WidgetHost* host = browser->GetHost();
    ASSERT_NE(host, nullptr);
    // The callback takes a host that is not const, hence the cast. It answers the 2 given to
    // Create.
    EXPECT_EQ(host->callbacks->kind(const_cast<engine::WidgetHost*>(host)), 2);
    EXPECT_EQ(host->left, 20);
    // The host holds edges, not sizes: the bottom is 30 + 100.
    EXPECT_EQ(host->bottom, 130);
    // Kept for comparison: the second Create, with another number, must leave both the content and
    // the kind alone.
    const engine::WidgetContent* content = host->content;
    EXPECT_EQ(browser->Create(3), 1); // a second Create changes nothing
    EXPECT_EQ(browser->GetHost()->content, content);
    EXPECT_EQ(browser->GetHost()->kind, 2);

    EXPECT_TRUE(browser->UpdateFrame()); // the frame's update takes the content's picture
    browser->Draw(Context());
    ASSERT_NE(browser->GetTexture(), 0u);
    // The texture is as wide as the browser, so the content's picture needs no stretching across.
    EXPECT_EQ(CHUDManager_Instance().GetTextureSize(browser->GetTexture()).width, 200);
    // A lost device takes its textures with it, so the browser must forget its own and answer 0.
    browser->OnDeviceLost();
    EXPECT_EQ(browser->GetTexture(), 0u);
    browser->Destroy();
    EXPECT_FALSE(browser->IsCreated());
#endif
    // The module path belongs to the class and not to one browser, so it is set anew here for the
    // tests that follow.
    CHUDBrowser::SetModulePath("");
    CHUDRenderer_Instance().Flush();
}

TEST_F(SimpleControlsTest, ReadersOfTheSimpleControls) {
    // One dialog with an element for each reader. A reader that refuses its element would make the
    // whole load fail, so the checks below also show that the readers work side by side.
    WriteHUDFile(
        "DlgSimple.xml",
        DialogFile("DlgSimple",
                   Element("HUDTimerLabel", 1, "Timer", "<Caption>IDS_DONE</Caption><Time>90</Time>") +
                       Element("HUDResizeButton", 2, "Resize") + Element("HUDImage", 3, "Image") +
                       Element("HUDBrowser", 4, "Browser", "<URL>http://example.org/中</URL>") +
                       Element("HUDProgressBar", 5, "Bar",
                               "<ProgressPos x=\"2\" y=\"2\"/><ProgressSize width=\"40\" height=\"10\"/>"
                               "<ShowCursor>1</ShowCursor><Events><OnDragCursor>OnBar</OnDragCursor></Events>"
                               "<PropDynamic name=\"PEBS\" datatype=\"2\" datavalue=\"1000\"/>") +
                       Element("HUDCircularBar", 6, "Circle", "<SpriteRadius>9</SpriteRadius>") +
                       Element("HUDRoller", 7, "Roller", "<MaxMessage>4</MaxMessage>") +
                       Element("HUDTicker", 8, "Ticker", "<Caption>IDS_OK</Caption><RollingSpeed>7</RollingSpeed>") +
                       Element("HUDPicture", 9, "Picture", "<Tips>IDS_OK</Tips>") + Element("HUDFrame", 10, "Frame") +
                       Element("HUDBlank", 11, "Blank")));
    CHUDDialog* loaded = Load("DlgSimple.xml");
    ASSERT_NE(loaded, nullptr);
    auto* timer = dynamic_cast<CHUDTimerLabel*>(loaded->FindWindowByName("Timer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GetCaption(), L"1分30秒");
    // The caption key was looked up and kept as the final text, while the 90 seconds already show
    // as the current caption.
    EXPECT_EQ(timer->GetFinalCaption(), L"结束");
    EXPECT_NE(dynamic_cast<CHUDResizeButton*>(loaded->FindWindowByName("Resize")), nullptr);
    EXPECT_NE(dynamic_cast<CHUDImage*>(loaded->FindWindowByName("Image")), nullptr);
    auto* browser = dynamic_cast<CHUDBrowser*>(loaded->FindWindowByName("Browser"));
    ASSERT_NE(browser, nullptr);
    // The address keeps its Chinese character on the way from the file to the wide string.
    EXPECT_EQ(browser->GetURL(), L"http://example.org/中");
    // Reading an address only stores it; the content is not made until Create is called.
    EXPECT_FALSE(browser->IsCreated());
    auto* bar = dynamic_cast<CHUDProgressBar*>(loaded->FindWindowByName("Bar"));
    ASSERT_NE(bar, nullptr);
    // The width comes from ProgressSize and not from the size of the control itself.
    EXPECT_EQ(bar->GetFillArea().size.width, 40);
    // The dynamic property PEBS with the value 1000 chooses the split style of the pending part.
    EXPECT_EQ(bar->GetPendingStyle(), CHUDRes_Instance().GetSplitStyle(1000));
    ASSERT_NE(bar->FindEventHandler(HUDEvent::DragCursor), nullptr);
    // The event is stored under the name of its script function, which need not exist at loading
    // time: this dialog has no script.
    EXPECT_EQ(bar->FindEventHandler(HUDEvent::DragCursor)->functionName, "OnBar");
    auto* circle = dynamic_cast<CHUDCircularBar*>(loaded->FindWindowByName("Circle"));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetSpriteRadius(), 9);
    EXPECT_EQ(dynamic_cast<CHUDRoller*>(loaded->FindWindowByName("Roller"))->GetMaxMessage(), 4);
    auto* ticker = dynamic_cast<CHUDTicker*>(loaded->FindWindowByName("Ticker"));
    EXPECT_EQ(ticker->GetText(), L"确定");
    EXPECT_EQ(ticker->GetSpeed(), 7);
    EXPECT_NE(loaded->FindWindowByName("Picture")->GetTipsText(), nullptr);
    EXPECT_NE(dynamic_cast<CHUDFrame*>(loaded->FindWindowByName("Frame")), nullptr);
    EXPECT_NE(dynamic_cast<CHUDBlank*>(loaded->FindWindowByName("Blank")), nullptr);

    // A progress bar event the table does not hold fails the bar and its dialog.
    WriteHUDFile("DlgSimpleBad.xml", DialogFile("DlgSimpleBad", Element("HUDProgressBar", 5, "Bar",
                                                                        "<Events><OnClick>F</OnClick></Events>")));
    EXPECT_EQ(Load("DlgSimpleBad.xml"), nullptr);
}

TEST_F(SimpleControlsTest, ProgressBarScriptMethods) {
    // The script has no code of its own. It is there so that the dialog gets a script thread, on
    // which the test then runs its own code.
    WriteHUDFile("DlgBarScript.lua", "");
    WriteHUDFile("DlgBarScript.xml", DialogFile("DlgBarScript", Element("HUDProgressBar", 5, "Bar"),
                                                "<ScriptFile>DlgBarScript.lua</ScriptFile>"));
    CHUDDialog* loaded = Load("DlgBarScript.xml");
    ASSERT_NE(loaded, nullptr);
    auto* thread = dynamic_cast<CHUDLuaThread*>(loaded->GetScriptThread());
    ASSERT_NE(thread, nullptr);
    lua_State* l = thread->GetThread();
    // The results go into globals, where the C++ side can read them. The getters for a range
    // return two values and are still called with two arguments, like the C++ method with its two
    // references.
    const char* code =
        "Bar:SetProgressRange(0, 10) old = Bar:SetProgress(20) now = Bar:GetProgress() "
        "lo, hi = Bar:GetProgressRange(0, 0) Bar:SetCursorRange(5, 5) clo, chi = Bar:GetCursorRange(0, 0) "
        "Bar:ShowCursor() Bar:ShowCaption()";
    ASSERT_EQ(luaL_loadstring(l, code), 0);
    ASSERT_EQ(lua_pcall(l, 0, 0, 0), 0) << lua_tostring(l, -1);
    // Reads a global and pops it again, leaving the stack level. A missing or non-numeric global
    // reads as 0, which none of the checks below expects.
    auto number = [l](const char* name) {
        lua_getglobal(l, name);
        const double v = lua_tonumber(l, -1);
        lua_pop(l, 1);
        return v;
    };
    EXPECT_EQ(number("old"), 50);
    // The 20 is cut to the new maximum of 10, and the answer above is the 50 from before.
    EXPECT_EQ(number("now"), 10);
    EXPECT_EQ(number("hi"), 10);
    EXPECT_EQ(number("clo"), 5);
    // As in C++, a cursor range from 5 to 5 is widened to end at 6.
    EXPECT_EQ(number("chi"), 6);
}

TEST_F(SimpleControlsTest, LabelProgressBarLaysOutAndReportsHover) {
    auto* both = new CHUDLabelProgressBar(dialog, 19, HUD_RECT(0, 0, 200, 30));
    both->SetLabelSize(HUD_SIZE(80, 30));
    both->SetBarSize(HUD_SIZE(100, 10));
    EXPECT_EQ(both->GetBar()->GetPos().x, 80);
    // The bar starts where the 80-pixel label ends and is centred in height: (30 - 10) / 2 = 10.
    EXPECT_EQ(both->GetBar()->GetPos().y, 10);
    both->SetText(L"经验");
    EXPECT_EQ(both->GetLabel()->GetCaption(), L"经验");
    Record(both, {HUDEvent::MouseEnter, HUDEvent::MouseLeave});
    // This point lies over the label inside the control, yet the outer control is the one that
    // reports the mouse. The second point is outside its 200 x 30 area and gives the leave event.
    HUDOnMouseMove(5, 5);
    HUDOnMouseMove(500, 300);
    EXPECT_EQ(log, (Log{"110", "111"}));
}

TEST_F(SimpleControlsTest, ImageOwnsItsTexture) {
    HUDTextureDesc desc;
    desc.width = desc.height = 8;
    desc.kind = 1;
    const HUDTexture a = CHUDManager_Instance().CreateTexture(desc);
    const HUDTexture b = CHUDManager_Instance().CreateTexture(desc);
    // Both must exist first; otherwise the later checks that they are gone would prove nothing.
    ASSERT_TRUE(device_.Exists(a) && device_.Exists(b));
    auto* image = new CHUDImage(dialog, 20, HUD_RECT(0, 0, 8, 8));
    image->SetTexture(a);
    // The image owns what it is given, so a replaced texture is released at once and the caller
    // must not use or free it afterwards.
    image->SetTexture(b); // the previous one goes back
    EXPECT_FALSE(device_.Exists(a));
    dialog->RemoveChild(image); // and the last one with the image
    EXPECT_FALSE(device_.Exists(b));
}

TEST_F(SimpleControlsTest, BitLabelPlacesIconAndText) {
    auto* bit = new CHUDBitLabel(dialog, 21, HUD_RECT(10, 10, 200, 40));
    bit->SetImage(CHUDRes_Instance().GetBGStyle(10000)->items[0]); // 32 x 32
    bit->SetText(L"文字");
    bit->SetLayout(CHUDBitLabel::kIconRight);
    // The two rectangles are read after this draw, which lays the parts out.
    bit->Draw(Context());
    const HUD_RECT icon = bit->GetImageRect();
    const HUD_RECT text = bit->GetTextRect();
    // The right edge is at 210, so the icon ends at 206 and, being 32 wide, starts at 174. The
    // text then ends at 170.
    EXPECT_EQ(icon.pos.x + icon.size.width, 10 + 200 - 4);   // against the right edge, one gap in
    EXPECT_EQ(text.pos.x + text.size.width, icon.pos.x - 4); // the text ends one gap further left
    bit->SetLayout(CHUDBitLabel::kIconAbove);
    const HUD_SIZE fit = bit->FitSize();
    // With the icon above, the heights add up and the wider of the two sets the width.
    EXPECT_EQ(fit.height, 32 + text.size.height);
    EXPECT_EQ(fit.width, std::max(32, text.size.width));
    CHUDRenderer_Instance().Flush();
}

#ifdef ZOR_FAKE_WIDGET_MODULE
TEST_F(SimpleControlsTest, BrowserHandsTheContentItsMouseFocusAndAddress) {
    // The test opens the module that the browser will load too, to reach the functions that read
    // its record of calls and make it refuse.
    platform::ModuleHandle module = platform::OpenModule(ZOR_FAKE_WIDGET_MODULE);
    ASSERT_NE(module, nullptr);
    auto take = reinterpret_cast<const char* (*)()>(platform::FindModuleSymbol(module, "FakeWidgetTakeCalls"));
    auto refuse = reinterpret_cast<void (*)(int)>(platform::FindModuleSymbol(module, "FakeWidgetRefuse"));
    ASSERT_TRUE(take && refuse);
    std::vector<std::string> console;
    CHUDEngineHooks hooks;
    // SetEngineHooks is given a whole new set here, so the clock from SetUp has to be put in
    // again.
    hooks.engineTime = [this] { return now; };
    hooks.debugPrint = [&console](const char* line) { console.push_back(line); };
    CHUDManager_Instance().SetEngineHooks(hooks);

    CHUDBrowser::SetModulePath(ZOR_FAKE_WIDGET_MODULE);
    auto* browser = new CHUDBrowser(dialog, 18, HUD_RECT(20, 30, 200, 100));
    browser->SetURL(L"http://a/"); // stored only: there is no content yet
    // Taking the calls also empties the record, so this throws away whatever came before Create.
    take();
    ASSERT_EQ(browser->Create(4), 1);
    // Creation comes first and the place follows as position and size. The address stored earlier
    // is not sent as a navigation.
    EXPECT_EQ(std::string(take()), "create 4 1;rect 20,30,200,100;");
    // With content every address goes to it, the same one again too (a page shown again reloads).
    EXPECT_EQ(browser->Create(4), 1);
    browser->SetURL(L"http://b/中");
    browser->SetURL(L"http://b/中");
    // The second Create left no trace, and each SetURL navigated. The Chinese character reaches
    // the module as a question mark.
    EXPECT_EQ(std::string(take()), "navigate http://b/?;navigate http://b/?;");

    CHUDMouseMsg inside = At(browser, 10, 12);
    browser->OnMouseMove(inside);
    browser->OnLeftButtonDown(inside);
    browser->OnLeftButtonUp(inside);
    browser->SetFocus(1);
    // The browser is 200 wide, so 250 lies 50 pixels past its right edge.
    CHUDMouseMsg outside = At(browser, 250, 12); // right of the browser
    browser->OnMouseMove(outside);
    // The numbers are the Windows messages for mouse move, left button down, left button up and
    // mouse leave. Points count from the browser's corner, and leaving also takes the focus away
    // again.
    EXPECT_EQ(std::string(take()), "msg 512 10,12;msg 513 10,12;msg 514 10,12;focus 1;msg 675 250,12;focus 0;");

    // While the content refuses, a mouse message to it must give exactly one line on the console
    // and do no other harm.
    refuse(1);
    browser->OnMouseMove(inside);
    refuse(0);
    ASSERT_EQ(console.size(), 1u);
    // Drops the calls of the refused move, so that the next check sees only the navigation.
    take();
    browser->OnDeviceReset(); // goes to the stored address again
    EXPECT_EQ(std::string(take()), "navigate http://b/?;");
    browser->Destroy();
    // Destroy lets the content go with a single release and no further calls.
    EXPECT_EQ(std::string(take()), "release;");
    CHUDBrowser::SetModulePath("");
}
#endif

} // namespace
