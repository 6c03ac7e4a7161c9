// The scroll bar: range checks, snapping, arrows and track, thumb drags and the 122 event.
#include <limits>
#include <vector>

#include "HudCtlFixture.h"
#include "hudlib/HUDScrollBar.h"

namespace {

class ScrollBarTest : public HudCtlFixture {
protected:
    void SetUp() override {
        HudCtlFixture::SetUp();
        CHUDInput_Instance().SetActiveScreen(2);
        dialog = new CHUDDialog(nullptr, 1, HUD_RECT(0, 0, 200, 200));
        ASSERT_EQ(screen->AddDialog(dialog), 1);
        // Arrows 16 x 16 and a grip 16 x 8: a 100-pixel bar has a 68-pixel track.
        bar = new CHUDScrollBar(dialog, 10, HUD_RECT(0, 0, 30, 100), true);
        bar->BindNativeEvent(this, HUDEvent::DragCursor, &ScrollBarTest::OnDrag);
    }
    void OnDrag(CHUDValueEventArgs* args) { fired.push_back(args->value); }

    static CHUDMouseMsg At(int x, int y) {
        CHUDMouseMsg msg;
        msg.point = HUD_POSITION(x, y);
        return msg;
    }
    void Press(int x, int y) {
        CHUDMouseMsg msg = At(x, y);
        bar->OnLeftButtonDown(msg);
    }
    void Release(int x, int y) {
        CHUDMouseMsg msg = At(x, y);
        bar->OnLeftButtonUp(msg);
    }
    void Move(int x, int y) {
        CHUDMouseMsg msg = At(x, y);
        bar->OnMouseMove(msg);
    }

    CHUDDialog* dialog = nullptr;
    CHUDScrollBar* bar = nullptr;
    std::vector<int> fired;
};

TEST_F(ScrollBarTest, SizeFollowsTheArrows) {
    EXPECT_EQ(bar->GetSize().width, 16);
    EXPECT_EQ(bar->GetSize().height, 100);
    bar->SetSize(HUD_SIZE(16, 10));
    EXPECT_EQ(bar->GetSize().height, 40); // two arrows and the grip at least
}

TEST_F(ScrollBarTest, RangeAndSnapping) {
    ASSERT_EQ(bar->SetRange(0, 100, 10, 10), 1);
    struct {
        int set, expected;
    } cases[] = {{95, 90}, {-25, 0}, {37, 30}, {90, 90}, {1000, 90}};
    for (const auto& c : cases) {
        bar->SetPos(c.set);
        EXPECT_EQ(bar->GetPos(), c.expected) << c.set;
    }
    bar->SetPos(30);
    EXPECT_FALSE(bar->IsAtEnd());
    bar->SetPos(90);
    EXPECT_TRUE(bar->IsAtEnd());

    // Inconsistent ranges are refused and change nothing.
    for (auto r : std::vector<std::vector<int>>{{0, 5, 10, 1}, {5, 5, 1, 1}, {0, 100, 0, 1}, {0, 100, 10, 0}})
        EXPECT_EQ(bar->SetRange(r[0], r[1], r[2], r[3]), 0);
    EXPECT_EQ(bar->GetRangeMax(), 100);
    EXPECT_EQ(bar->GetPageSize(), 10);
    EXPECT_EQ(bar->GetPos(), 90);
    EXPECT_TRUE(fired.empty()); // SetPos and SetRange fire nothing
}

TEST_F(ScrollBarTest, ArrowsAndTrackMoveAndFireOnlyOnChange) {
    ASSERT_EQ(bar->SetRange(0, 100, 10, 1), 1);
    bar->SetPos(90);
    Press(8, 95); // second arrow at the end
    Release(8, 95);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(bar->GetPos(), 90);

    Press(8, 4); // first arrow
    Release(8, 4);
    EXPECT_EQ(bar->GetPos(), 89);
    bar->SetPos(0);
    Press(8, 70); // track after the thumb
    Release(8, 70);
    EXPECT_EQ(bar->GetPos(), 10);
    EXPECT_EQ(fired, (std::vector<int>{89, 10}));
}

TEST_F(ScrollBarTest, ThumbDragCapturesAndFollowsTheMouse) {
    ASSERT_EQ(bar->SetRange(0, 100, 10, 1), 1);
    const HUD_RECT thumb = bar->GetThumbRect();
    EXPECT_EQ(thumb.size.height, 8); // 10 * 68 / 100 = 6, at least the grip
    const int y = 16 + thumb.pos.y + 2;
    Press(8, y);
    EXPECT_EQ(CHUDInput_Instance().GetCapture(), bar);
    Move(8, y + 30); // 30 of 60 pixels of room: 90 * 30 / 60
    EXPECT_EQ(bar->GetPos(), 45);
    Move(8, y + 500);
    EXPECT_EQ(bar->GetPos(), 90);
    Move(8, y - 500);
    EXPECT_EQ(bar->GetPos(), 0);
    Release(8, y);
    EXPECT_EQ(CHUDInput_Instance().GetCapture(), nullptr);
    EXPECT_EQ(fired, (std::vector<int>{45, 90, 0}));
    Move(8, y + 30); // no longer dragging
    EXPECT_EQ(bar->GetPos(), 0);
}

// A range wider than an int, or positions whose offsets times the track pass an int's limit: the thumb,
// snapping, the arrows and drags still give the position's share.
TEST_F(ScrollBarTest, WideRangesPlaceTheThumbAndMoveByTheirShare) {
    constexpr int kLow = std::numeric_limits<int>::min();
    constexpr int kHigh = std::numeric_limits<int>::max();
    struct {
        int minimum, maximum, page, step, position;
        int thumbOffset, thumbLength;
    } cases[] = {
        {0, 100000000, 1000000, 1, 49500000, 30, 8}, // 49500000 * 60 passes an int
        {kLow, kHigh, 1 << 30, 1, 0, 34, 17},        // the range itself passes an int
        {kLow, kHigh, 1 << 30, 1, kLow, 0, 17},
        {kLow, kHigh, 1 << 30, 1, kHigh, 51, 17},    // snapped to the last page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.minimum << ".." << c.maximum << " at " << c.position);
        ASSERT_EQ(bar->SetRange(c.minimum, c.maximum, c.page, c.step), 1);
        bar->SetPos(c.position);
        EXPECT_EQ(bar->GetThumbRect().pos.y, c.thumbOffset);
        EXPECT_EQ(bar->GetThumbRect().size.height, c.thumbLength);
    }
    EXPECT_EQ(bar->GetPos(), kHigh - (1 << 30));

    // Steps past the end of an int stop at the last page.
    ASSERT_EQ(bar->SetRange(0, kHigh, 10, 1 << 30), 1);
    bar->SetPos(kHigh);
    EXPECT_EQ(bar->GetPos(), 1 << 30); // snapped to a step
    for (int i = 0; i < 2; ++i) { // the second arrow
        Press(8, 95);
        Release(8, 95);
        EXPECT_EQ(bar->GetPos(), kHigh - 10) << i;
    }
    EXPECT_EQ(fired, std::vector<int>{kHigh - 10});
    fired.clear();

    // A drag over half the room moves half the span.
    ASSERT_EQ(bar->SetRange(0, kHigh, 1 << 20, 1), 1);
    bar->SetPos(0);
    const int y = 16 + bar->GetThumbRect().pos.y + 2;
    Press(8, y);
    Move(8, y + 30); // 30 of 60 pixels of room
    Release(8, y + 30);
    EXPECT_EQ(bar->GetPos(), (kHigh - (1 << 20)) / 2);
    EXPECT_EQ(fired, (std::vector<int>{(kHigh - (1 << 20)) / 2}));
}

} // namespace
