/*
 * Turns mouse presses and drags into a position within an integer range, and draws the arrows and
 * thumb that show it. Mouse actions go through MoveTo, which fires an event when the position
 * changes, while SetPos and SetRange move it silently. All three snap the position first and then
 * let ComputeThumb derive the thumb from it. The part found by the last press or free mouse move
 * stays in `hotPart_`, from which Draw picks the piece to light.
 */
#include "hudlib/HUDScrollBar.h"

#include <algorithm>

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDRenderer.h"

namespace {

constexpr int kVerticalBG = 1002;
constexpr int kHorizontalBG = 1003;
constexpr int kVerticalSplit = 1004;
constexpr int kHorizontalSplit = 1003;

// Both ends count, so neighbouring parts share their border pixel and the order of the tests
// decides who gets it.
bool Between(int v, int low, int high) {
    return v >= low && v <= high;
}

} // namespace

CHUDScrollBar::CHUDScrollBar(CHUDWindow* parent, int id, const HUD_RECT& rect, bool vertical)
    : CHUDWindow(kTypeId, parent, id, rect), vertical_(vertical ? 1 : 0) {
    const CHUDRes& res = CHUDRes_Instance();
    // The styles come before the size: SetSize needs the arrow and grip sizes that SetBGStyle
    // measures.
    SetBGStyle(res.GetBGStyle(vertical ? kVerticalBG : kHorizontalBG));
    SetSplitStyle(res.GetSplitStyle(vertical ? kVerticalSplit : kHorizontalSplit));
    SetSize(rect.size);
}

CHUDScrollBar::~CHUDScrollBar() = default;

void CHUDScrollBar::SetBGStyle(const CHUDBGStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetBGStyle(style);
    // Without a style the arrows, the grip and their measured sizes stay as they were.
    if (!style) return;
    firstArrow_.SetImage(style->items[0]);
    secondArrow_.SetImage(style->items[1]);
    grip_.SetImage(style->items[2]);
    firstSize_ = firstArrow_.GetSize();
    secondSize_ = secondArrow_.GetSize();
    gripSize_ = grip_.GetSize();
}

void CHUDScrollBar::SetSplitStyle(const CHUDSplitStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetSplitStyle(style);
    body_.SetStyle(style);
}

// The thickness is the first arrow's, whatever was asked, and the length never falls below both
// arrows plus the grip: with arrows of 16 and a grip of 10, a height of 30 becomes 42.
void CHUDScrollBar::SetSize(const HUD_SIZE& size) {
    MarkDrawChanged();
    HUD_SIZE s = size;
    if (vertical_) {
        s.width = firstSize_.width;
        s.height = std::max(s.height, firstSize_.height + gripSize_.height + secondSize_.height);
    } else {
        s.height = firstSize_.height;
        s.width = std::max(s.width, firstSize_.width + gripSize_.width + secondSize_.width);
    }
    CHUDWindow::SetSize(s);
    ComputeThumb();
}

int CHUDScrollBar::TrackLength() const {
    const int total = vertical_ ? rect_.size.height : rect_.size.width;
    return total - FirstLength() - SecondLength();
}

// The thumb's length is to the track as the page is to the range, but no shorter than the grip.
// With a track of 200, a range of 0 to 100 and a page of 10 it is 20 long; position 45 then puts
// it at 45 * (200 - 20) / 90 = 90. When the page fills the range there is nothing to scroll and
// the offset is 0.
void CHUDScrollBar::ComputeThumb() {
    const int track = TrackLength();
    const int gripLength = vertical_ ? gripSize_.height : gripSize_.width;
    const long long range = static_cast<long long>(maximum_) - minimum_;
    int length = vertical_ ? thumb_.size.height : thumb_.size.width;
    if (range != 0) length = std::max(static_cast<int>(static_cast<long long>(page_) * track / range), gripLength);
    const long long span = range - page_;
    const int offset =
        span < 1 ? 0 : static_cast<int>((static_cast<long long>(position_) - minimum_) * (track - length) / span);
    if (vertical_) {
        thumb_ = HUD_RECT(0, offset, rect_.size.width, length);
    } else {
        thumb_ = HUD_RECT(offset, 0, length, rect_.size.height);
    }
}

// Steps are counted from the minimum and the end is applied after them, so the last position may
// lie off the step grid: with a range of 0 to 100, page 15 and step 10, 47 becomes 40, but 95
// becomes 90 and then 85.
int CHUDScrollBar::Snap(long long value) const {
    const long long snapped = minimum_ + step_ * ((value - minimum_) / step_);
    return static_cast<int>(std::max<long long>(minimum_, std::min(snapped, static_cast<long long>(maximum_) - page_)));
}

int CHUDScrollBar::SetRange(int minimum, int maximum, int page, int step) {
    MarkDrawChanged();
    // These conditions are what Snap relies on: a step of at least 1 to divide by, and an end
    // (maximum - page) that is not below the minimum.
    if (!(minimum < maximum) || page < 1 || static_cast<long long>(maximum) - minimum < page || step < 1) return 0;
    minimum_ = minimum;
    maximum_ = maximum;
    page_ = page;
    step_ = step;
    position_ = Snap(position_);
    ComputeThumb();
    return 1;
}

int CHUDScrollBar::SetPos(int position) {
    MarkDrawChanged();
    position_ = Snap(position);
    ComputeThumb();
    return 1;
}

void CHUDScrollBar::MoveTo(long long value) {
    MarkDrawChanged();
    const int before = position_;
    position_ = Snap(value);
    ComputeThumb();
    // A move that snaps back to the same place, such as an arrow press at the end of the range,
    // fires nothing.
    if (position_ == before) return;
    CHUDValueEventArgs args(this, id_, HUDEvent::DragCursor);
    args.value = position_;
    // Fired last, when the position and thumb already agree, so a handler that reads the bar sees
    // the new state.
    FireNativeEvent(HUDEvent::DragCursor, args);
}

int CHUDScrollBar::PartFromPoint(const HUD_POSITION& point) const {
    const int along = Along(point);
    const int across = vertical_ ? point.x : point.y;
    const int thickness = vertical_ ? rect_.size.width : rect_.size.height;
    const int total = vertical_ ? rect_.size.height : rect_.size.width;
    if (!Between(across, 0, thickness)) return kNone;
    const int first = FirstLength();
    const int thumbStart = first + (vertical_ ? thumb_.pos.y : thumb_.pos.x);
    const int thumbEnd = thumbStart + (vertical_ ? thumb_.size.height : thumb_.size.width);
    const int secondStart = total - SecondLength();
    // The thumb is tested first and so wins its border pixels. On a vertical bar 100 long with
    // arrows of 16 and a thumb of 10 at offset 20, 0 to 16 is the first arrow, 17 to 35 the track
    // before, 36 to 46 the thumb, 47 to 83 the track after and 84 to 100 the second arrow.
    if (Between(along, thumbStart, thumbEnd)) return kThumb;
    if (Between(along, 0, first)) return kFirstArrow;
    if (Between(along, secondStart, total)) return kSecondArrow;
    if (Between(along, first, thumbStart)) return kTrackBefore;
    if (Between(along, thumbEnd, secondStart)) return kTrackAfter;
    return kNone;
}

void CHUDScrollBar::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDown(msg);
    if (throughOver_) return;
    Change(hotPart_, PartFromPoint(msg.point));
    switch (hotPart_) {
        case kFirstArrow:
            MoveTo(static_cast<long long>(position_) - step_);
            break;
        case kTrackBefore:
            // A press on the track moves by one page towards the cursor, not to the cursor itself.
            MoveTo(static_cast<long long>(position_) - page_);
            break;
        case kTrackAfter:
            MoveTo(static_cast<long long>(position_) + page_);
            break;
        case kSecondArrow:
            MoveTo(static_cast<long long>(position_) + step_);
            break;
        case kThumb:
            CHUDInput_Instance().SetCapture(this);
            // The drag is measured from this snapshot, not from the previous move, so the rounding
            // of each snapped position does not add up.
            thumbAtPress_ = thumb_;
            pressPoint_ = msg.point;
            dragging_ = 1;
            break;
        default:
            break;
    }
}

void CHUDScrollBar::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseMove(msg);
    if (throughOver_) return;
    // During a drag the hot part is not looked up again, so the thumb stays the pressed part even
    // when the cursor leaves it.
    if (!dragging_) {
        // The part under the cursor is drawn lit.
        Change(hotPart_, PartFromPoint(msg.point));
        return;
    }
    const int track = TrackLength();
    if (track == 0) {
        MoveTo(minimum_);
        return;
    }
    // Where the thumb would be without snapping. Pressed at 150 with the thumb at 90 and moved to
    // 170, it is 110; with a span of 90 and a room of 180 that gives position 55. Values beyond
    // either end are left to Snap.
    const long long t = static_cast<long long>(Along(thumbAtPress_.pos)) + Along(msg.point) - Along(pressPoint_);
    const long long span = static_cast<long long>(maximum_) - page_ - minimum_;
    long long room = track - (vertical_ ? thumb_.size.height : thumb_.size.width);
    // A thumb as long as the track leaves no room to divide by, so one pixel then counts as one
    // unit. If the span is 0 too, only the minimum is left.
    if (room < 1) room = span;
    MoveTo(room == 0 ? minimum_ : minimum_ + span * t / room);
}

void CHUDScrollBar::OnLeftButtonUp(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonUp(msg);
    CHUDInput& input = CHUDInput_Instance();
    if (input.GetCapture() == this) input.ReleaseCapture(this);
    dragging_ = 0;
}

void CHUDScrollBar::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    HUD_RECT rect = GetScreenRect();
    HUD_RECT clip;
    if (!CHUDRenderer::IntersectRect(rect, context.clip, clip)) return;

    // States by part; only the arrows and the thumb are drawn.
    int states[6] = {0, 0, 0, 0, 0, 0};
    // Disabled wins over pressed, and pressed over hovered. The array is indexed by Part, so at
    // most one part is lit unless the whole bar is disabled.
    if (context.drawState == 3 || !enabled_) {
        std::fill(std::begin(states), std::end(states), 3);
    } else if (state_ & kLeftPressed) {
        states[hotPart_] = 1;
    } else if (state_ & kHovered) {
        states[hotPart_] = 2;
    }

    const HUD_POSITION at = rect.pos;
    firstArrow_.SetMode(states[kFirstArrow]);
    secondArrow_.SetMode(states[kSecondArrow]);
    if (vertical_) {
        firstArrow_.SetSize(secondSize_);
        secondArrow_.SetSize(secondSize_);
        firstArrow_.Draw(at, clip);
        secondArrow_.Draw(HUD_POSITION(at.x, at.y + rect.size.height - firstSize_.height), clip);
    } else {
        firstArrow_.SetSize(firstSize_);
        secondArrow_.SetSize(secondSize_);
        firstArrow_.Draw(at, clip);
        secondArrow_.Draw(HUD_POSITION(at.x + rect.size.width - firstSize_.width, at.y), clip);
    }

    // `thumb_` is relative to the track, so the first arrow's length is added to reach the screen.
    HUD_POSITION thumbAt = at + thumb_.pos;
    if (vertical_)
        thumbAt.y += firstSize_.height;
    else
        thumbAt.x += firstSize_.width;
    body_.SetState(states[kThumb]);
    body_.SetSize(thumb_.size);
    body_.Draw(thumbAt, clip);
    grip_.SetMode(states[kThumb]);
    grip_.SetSize(gripSize_);
    // Centred on the thumb: a grip of 8 on a thumb of 20 starts 6 in.
    grip_.Draw(HUD_POSITION(thumbAt.x + (thumb_.size.width - gripSize_.width) / 2,
                            thumbAt.y + (thumb_.size.height - gripSize_.height) / 2),
               clip);
}
