// The scroll bar that lists, trees and edit boxes make for themselves: two arrow buttons, a track and a
// draggable thumb over an integer range (minimum, maximum, page, step, position).
#pragma once

#include <cstdint>

#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDWindow.h"

class CHUDScrollBar : public CHUDWindow {
public:
    static constexpr int kTypeId = 34;

    // The part under the mouse or pressed.
    enum Part { kNone = 0, kFirstArrow = 1, kTrackBefore = 2, kThumb = 3, kTrackAfter = 4, kSecondArrow = 5 };

    CHUDScrollBar(CHUDWindow* parent, int id, const HUD_RECT& rect, bool vertical);
    ~CHUDScrollBar() override;

    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;
    void SetBGStyle(const CHUDBGStyle* style) override;
    void SetSplitStyle(const CHUDSplitStyle* style) override;
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;

    // 1, or 0 with nothing changed unless minimum < maximum, page >= 1, maximum - minimum >= page and
    // step >= 1. The position is snapped into the new range.
    int SetRange(int minimum, int maximum, int page, int step);
    // Snapped to the step and clamped to [minimum, maximum - page]; no event. Answers 1.
    int SetPos(int position);
    using CHUDWindow::SetPos;
    int GetPos() const { return position_; }
    int GetPageSize() const { return page_; }
    int GetRangeMin() const { return minimum_; }
    int GetRangeMax() const { return maximum_; }
    int GetStep() const { return step_; }
    bool IsAtEnd() const { return position_ >= maximum_ - page_; }
    bool IsVertical() const { return vertical_ != 0; }
    // The thumb's rectangle relative to the track's start (offset along the bar, size).
    const HUD_RECT& GetThumbRect() const { return thumb_; }
    // The part under a point in the bar's own coordinates.
    int PartFromPoint(const HUD_POSITION& point) const;
    int GetHotPart() const { return hotPart_; }

private:
    // Reckoned in 64 bits: a range may span more than an int holds, and a position near its end steps past it.
    int Snap(long long value) const;
    // Sets the position from a mouse action; fires 122 when it changed.
    void MoveTo(long long value);
    void ComputeThumb();
    int TrackLength() const;
    int Along(const HUD_POSITION& p) const { return vertical_ ? p.y : p.x; }
    int FirstLength() const { return vertical_ ? firstSize_.height : firstSize_.width; }
    int SecondLength() const { return vertical_ ? secondSize_.height : secondSize_.width; }

    std::uint8_t vertical_ = 1;
    std::uint8_t dragging_ = 0;
    HUD_POSITION pressPoint_;
    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 100;
    std::int32_t page_ = 10;
    std::int32_t step_ = 1;
    std::int32_t position_ = 0;
    HUD_RECT thumb_;
    HUD_RECT thumbAtPress_;
    HUD_SIZE firstSize_;
    HUD_SIZE secondSize_;
    HUD_SIZE gripSize_;
    CHUDImageRender firstArrow_;
    CHUDImageRender secondArrow_;
    CHUDImageRender grip_;
    CHUDSplitRender body_;
    std::int32_t hotPart_ = kNone;
};
