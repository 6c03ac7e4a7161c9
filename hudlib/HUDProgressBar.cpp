/*
 * Turns a progress value and a cursor value into pixel widths and draws them over a background.
 * The setters store state and mark the drawing as changed; Draw works out the widths afresh each
 * time from the current range and fill area. The fill area is shared by the fill, the pending
 * segment and the cursor, and while it is all zero it is taken from the background's centre piece.
 * Mouse presses and moves go through CursorFromPoint, which sets the cursor and raises the drag
 * event. A fill image switches Draw to a separate, simpler path.
 */
#include "hudlib/HUDProgressBar.h"

#include <algorithm>
#include <limits>

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextBlock.h"

namespace {

constexpr std::uint32_t kCentred = 2312;
constexpr std::uint32_t kLeft = 8;

// All zero is the mark for a fill area that has not been set, so it cannot be used to ask for an
// empty one.
bool IsZero(const HUD_RECT& r) {
    return r.pos.x == 0 && r.pos.y == 0 && r.size.width == 0 && r.size.height == 0;
}

} // namespace

// The style setters are virtual, but inside a constructor the calls reach this class's versions,
// even for a derived bar. The caption may come back null, so its later uses are guarded.
CHUDProgressBar::CHUDProgressBar(CHUDWindow* parent, int id, const HUD_RECT& rect, int showCaption, int showCursor)
    : CHUDWindow(kTypeId, parent, id, rect), showCaption_(showCaption), showCursor_(showCursor) {
    const CHUDRes& res = CHUDRes_Instance();
    SetSplitStyle(res.GetSplitStyle(kSplitStyleId));
    fill_.SetStyle(res.GetSplitStyle(kProgressStyleId));
    SetBGStyle(res.GetBGStyle(kBGStyleId));
    caption_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
    if (caption_ && fontStyle_) caption_->SetFont(*fontStyle_);
    background_.SetSize(rect.size);
    // SetBGStyle returns before sizing this image when the style is null, so it is sized here in
    // either case.
    barImage_.SetSize(rect.size);
}

// The caption goes back to the manager that made it, while the pending renderer belongs to the bar
// and may still be null. The style and image pointers are not freed here.
CHUDProgressBar::~CHUDProgressBar() {
    if (caption_) CHUDManager_Instance().ReleaseTextBlock(caption_);
    delete pendingRender_;
}

void CHUDProgressBar::SetSize(const HUD_SIZE& size) {
    MarkDrawChanged();
    CHUDWindow::SetSize(size);
    background_.SetSize(size);
    barImage_.SetSize(size);
}

void CHUDProgressBar::SetBGStyle(const CHUDBGStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetBGStyle(style);
    if (!style) return;
    // Item 0 of the style serves both the cursor and the whole-bar image of image mode.
    cursorImage_.SetImage(style->items[0]);
    barImage_.SetImage(style->items[0]);
    barImage_.SetSize(rect_.size);
}

void CHUDProgressBar::SetSplitStyle(const CHUDSplitStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetSplitStyle(style);
    background_.SetStyle(style);
    background_.SetSize(rect_.size);
}

void CHUDProgressBar::SetProgressStyle(const CHUDSplitStyle* style) {
    MarkDrawChanged();
    fill_.SetStyle(style);
}

void CHUDProgressBar::SetPendingStyle(const CHUDSplitStyle* style) {
    MarkDrawChanged();
    pendingStyle_ = style;
    if (style) showPending_ = 1;
}

// The size comes from the first piece and is the full-progress size in image mode. Null also
// resets that size and brings back the split-style drawing.
void CHUDProgressBar::SetBarFillImage(const CHUDStylePiece* image) {
    MarkDrawChanged();
    barFillImage_ = image;
    splitMode_ = image ? 0 : 1;
    barFillSize_ = image ? HUD_SIZE(image[0].width, image[0].height) : HUD_SIZE();
}

// The current progress is not clamped again here; the drawing code limits the width, so a value
// outside the new range still gives a fill within bounds.
void CHUDProgressBar::SetProgressRange(int minimum, int maximum, int step) {
    MarkDrawChanged();
    progressMin_ = minimum;
    progressMax_ = maximum;
    progressStep_ = step;
}

void CHUDProgressBar::GetProgressRange(int& minimum, int& maximum) const {
    minimum = progressMin_;
    maximum = progressMax_;
}

int CHUDProgressBar::SetProgressStep(int step) {
    MarkDrawChanged();
    const int old = progressStep_;
    progressStep_ = step;
    return old;
}

int CHUDProgressBar::SetProgress(int value) {
    const int old = progress_;
    // With a range of 0 to 100, 130 is stored as 100 and -5 as 0. A value that ends up equal to
    // the old one does not mark the bar.
    progress_ = std::max(progressMin_, std::min(value, progressMax_));
    if (progress_ != old) MarkDrawChanged();
    return old;
}

int CHUDProgressBar::ProgressStepIt() {
    return SetProgress(progress_ + progressStep_);
}

void CHUDProgressBar::SetCursorRange(int minimum, int maximum, int step) {
    MarkDrawChanged();
    cursorMin_ = minimum;
    // An empty range gets one step; at the top of int the step goes below it.
    cursorMax_ = maximum != minimum ? maximum : minimum < std::numeric_limits<int>::max() ? minimum + 1 : minimum - 1;
    cursorStep_ = step;
}

void CHUDProgressBar::GetCursorRange(int& minimum, int& maximum) const {
    minimum = cursorMin_;
    maximum = cursorMax_;
}

int CHUDProgressBar::SetCursorStep(int step) {
    MarkDrawChanged();
    const int old = cursorStep_;
    cursorStep_ = step;
    return old;
}

// The piece rectangle depends on the background's size, so the size is brought up to date before
// asking for it.
HUD_RECT CHUDProgressBar::CentrePiece() {
    background_.SetSize(rect_.size);
    return background_.GetPieceRect(1, 1);
}

// Once taken, the area is kept through later size changes; Draw trims it but does not widen it.
// Setting an all-zero area has it taken again.
void CHUDProgressBar::TakeFillAreaIfUnset() {
    if (IsZero(fillArea_)) fillArea_ = CentrePiece();
}

int CHUDProgressBar::SetCursorProgess(int value) {
    MarkDrawChanged();
    const int old = cursorValue_;
    // The cursor range may run backwards, so its ends are sorted before clamping.
    const int low = std::min(cursorMin_, cursorMax_);
    const int high = std::max(cursorMin_, cursorMax_);
    cursorValue_ = std::max(low, std::min(value, high));
    TakeFillAreaIfUnset();
    // A range as wide as int's (-2^31 to 2^31-1) fits only in 64 bits.
    const long long span = static_cast<long long>(cursorMax_) - cursorMin_;
    // Multiplying before dividing keeps the fraction: on an area 200 wide with range 0 to 100, 25
    // gives 25 * 200 / 100 = 50. With range 100 to 0 both differences are negative and 25 gives
    // 150.
    cursorPixel_ = span == 0 ? 0
                             : static_cast<int>((static_cast<long long>(cursorValue_) - cursorMin_) *
                                                fillArea_.size.width / span);
    return old;
}

int CHUDProgressBar::CursorStepIt() {
    return SetCursorProgess(cursorValue_ + cursorStep_);
}

// The centring flag is read here, not in Draw, so SetCaptionCentred has to come before SetCaption
// to affect that text.
void CHUDProgressBar::SetCaption(const CHUDString& text) {
    MarkDrawChanged();
    if (!caption_) return;
    caption_->SetFormat(captionCentred_ == 1 ? kCentred : kLeft);
    caption_->SetText(text);
}

const CHUDString& CHUDProgressBar::GetCaption() const {
    static const CHUDString kEmpty;
    return caption_ ? caption_->GetText() : kEmpty;
}

void CHUDProgressBar::CursorFromPoint(int x) {
    const int w = CentrePiece().size.width;
    const int pixelBefore = cursorPixel_;
    // The pixel is held to the centre piece's width and then turned into a value: pixel 50 of 200
    // on a range of 0 to 100 gives 25. The cast drops the fraction.
    cursorPixel_ = std::max(0, std::min(x, w));
    cursorValue_ =
        w <= 0 ? cursorMin_
               : static_cast<int>(static_cast<float>(cursorPixel_) / w *
                                      static_cast<float>(static_cast<long long>(cursorMax_) - cursorMin_) +
                                  static_cast<float>(cursorMin_));
    // Snapping places the cursor back on a whole value. With range 0 to 10 and both widths 200, x
    // = 57 gives 2.85, cut to 2, and the pixel becomes 2 * 200 / 10 = 40.
    if (snapCursorPixel_) {
        snapMouseX_ = x;
        SetCursorProgess(cursorValue_);
    }
    // The cursor is drawn at its pixel: a drag that moves it marks the bar.
    if (cursorPixel_ != pixelBefore) MarkDrawChanged();
    CHUDValueEventArgs args(this, id_, HUDEvent::DragCursor);
    args.value = cursorValue_;
    // A handler may destroy the bar, so this stays the last step and no member is touched after
    // it. It is raised even when the value did not change.
    FireEvent(HUDEvent::DragCursor, args);
}

void CHUDProgressBar::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDown(msg);
    if (throughOver_ || !cursorDraggable_) return;
    // The token outlives the bar: if a drag handler destroyed it, the function leaves before
    // writing dragging_ or capturing the mouse.
    std::weak_ptr<const char> alive = GetLifeToken();
    CursorFromPoint(msg.point.x);
    if (alive.expired()) return;
    dragging_ = 1;
    CHUDInput_Instance().SetCapture(this);
}

void CHUDProgressBar::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseMove(msg);
    if (dragging_) CursorFromPoint(msg.point.x);
}

void CHUDProgressBar::OnLeftButtonUp(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonUp(msg);
    CHUDInput& input = CHUDInput_Instance();
    // Capture is given up only if this bar holds it, so another window's capture is left alone.
    // The drag is ended before the event, so a handler sees a finished one.
    if (input.GetCapture() == this) input.ReleaseCapture(this);
    dragging_ = 0;
    CHUDEventArgs args(this, id_, HUDEvent::LeftReleased);
    FireNativeEvent(HUDEvent::LeftReleased, args);
}

// Disabled wins over pressed, and pressed over hovered. The number also picks the caption's colour
// in Draw.
int CHUDProgressBar::DrawState(const CHUDDrawContext& context) const {
    if (context.drawState == 3 || !enabled_) return 3;
    if (state_ & kLeftPressed) return 1;
    if (state_ & kHovered) return 2;
    return 0;
}

// Progress 50 in 0 to 100 on an area 200 wide gives 100. The result stays between 0 and the area's
// width, and is 0 while the area has not been taken yet.
int CHUDProgressBar::GetFillWidth() const {
    const long long span = static_cast<long long>(progressMax_) - progressMin_;
    if (span == 0) return 0; // an empty range draws no fill
    const long long width = (static_cast<long long>(progress_) - progressMin_) * fillArea_.size.width / span;
    return static_cast<int>(std::max(0LL, std::min<long long>(width, fillArea_.size.width)));
}

// The amount is in progress units: 20 of 100 on an area 200 wide is 40 pixels. At progress 95 the
// fill takes 190, so the segment is cut to the remaining 10.
int CHUDProgressBar::GetPendingWidth() const {
    const long long span = static_cast<long long>(progressMax_) - progressMin_;
    if (span == 0) return 0;
    const long long remaining = fillArea_.size.width - GetFillWidth();
    const long long width = static_cast<long long>(pendingAmount_) * fillArea_.size.width / span;
    return static_cast<int>(std::max(0LL, std::min(remaining, width)));
}

void CHUDProgressBar::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const HUD_RECT rect = GetScreenRect();
    const int state = DrawState(context);

    // Image mode measures progress against the fill image's own width, not the fill area, and
    // draws no pending segment, caption or cursor.
    if (!splitMode_) {
        if (!bgStyle_ || !barFillImage_) return;
        barImage_.SetMode(state);
        barImage_.SetSize(rect.size);
        barImage_.Draw(rect.pos, context.clip);
        const long long span = static_cast<long long>(progressMax_) - progressMin_;
        const int width =
            span == 0
                ? 0
                : static_cast<int>(std::max<long long>(
                      0, std::min<long long>(barFillSize_.width, (static_cast<long long>(progress_) - progressMin_) *
                                                                     barFillSize_.width / span)));
        if (width > 0) {
            CHUDImageRender fill;
            fill.SetImage(barFillImage_);
            fill.SetMode(state);
            fill.SetSize(HUD_SIZE(width, barFillSize_.height));
            // Centring uses the full image width, not the current one, so the left edge stays put
            // as the fill grows: a 150-wide image in a 200-wide bar starts at 25.
            fill.Draw(HUD_POSITION(rect.pos.x + (rect.size.width - barFillSize_.width) / 2,
                                   rect.pos.y + (rect.size.height - barFillSize_.height) / 2),
                      context.clip);
        }
        OnHoverUpdate(HUDGetCursorPos());
        return;
    }

    background_.SetState(state);
    background_.SetSize(rect.size);
    background_.Draw(rect.pos, context.clip);

    // An area with a negative part, or one starting beyond the bar, leaves just the background
    // drawn.
    if (fillArea_.pos.x < 0 || fillArea_.pos.y < 0 || fillArea_.size.width < 0 || fillArea_.size.height < 0 ||
        (!IsZero(fillArea_) && (fillArea_.pos.x >= rect.size.width || fillArea_.pos.y >= rect.size.height)))
        return;
    if (IsZero(fillArea_)) {
        fillArea_ = CentrePiece();
    } else {
        // The trimmed size is stored because GetFillWidth and the cursor placement read the
        // member: at x = 10 in a 200-wide bar, a width of 250 becomes 190.
        fillArea_.size.width = std::min(fillArea_.size.width, rect.size.width - fillArea_.pos.x);
        fillArea_.size.height = std::min(fillArea_.size.height, rect.size.height - fillArea_.pos.y);
    }
    const HUD_POSITION area = rect.pos + fillArea_.pos;
    const int fillWidth = GetFillWidth();
    if (fillWidth > 0) {
        fill_.SetState(state);
        fill_.SetSize(HUD_SIZE(fillWidth, fillArea_.size.height));
        fill_.Draw(area, context.clip);
    }
    if (showPending_ && pendingAmount_ && pendingStyle_) {
        // Made on first need and kept for later draws; the destructor deletes it.
        if (!pendingRender_) pendingRender_ = new CHUDSplitRender();
        const int width = GetPendingWidth();
        if (width > 0) {
            pendingRender_->SetStyle(pendingStyle_);
            pendingRender_->SetState(state);
            pendingRender_->SetSize(HUD_SIZE(width, fillArea_.size.height));
            pendingRender_->Draw(HUD_POSITION(area.x + fillWidth, area.y), context.clip);
        }
    }
    // Order matters from here: the caption covers the fill and pending segment, and the cursor
    // covers the caption.
    if (showCaption_ && caption_) {
        caption_->SetSize(rect.size);
        if (colorStyle_) caption_->SetColor(colorStyle_->colors[0][state]);
        caption_->Draw(rect.pos, context.clip);
    }
    if (showCursor_) {
        const HUD_SIZE image = cursorImage_.GetSize();
        // Half the image width is taken off so that the cursor's middle stands on its pixel: pixel
        // 50 with a 16-wide image starts at 42.
        HUD_POSITION at(area.x + cursorPixel_ - image.width / 2, area.y);
        if (cursorCentreV_) at.y += rect.size.height / 2 - image.height / 2;
        cursorImage_.SetMode(state);
        cursorImage_.SetClip(cursorClip_);
        cursorImage_.Draw(at, context.clip);
    }
    OnHoverUpdate(HUDGetCursorPos());
}
