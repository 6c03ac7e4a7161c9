// A horizontal bar with an optional caption, an optional draggable cursor and an optional pending
// segment drawn after the fill.
#pragma once

#include <cstdint>

#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDString.h"
#include "hudlib/HUDWindow.h"

class CHUDTextBlock;
struct CHUDStylePiece;

class CHUDProgressBar : public CHUDWindow {
public:
    static constexpr int kTypeId = 30;
    static constexpr int kSplitStyleId = 1001;
    static constexpr int kProgressStyleId = 1002;
    static constexpr int kBGStyleId = 1001;

    CHUDProgressBar(CHUDWindow* parent, int id, const HUD_RECT& rect, int showCaption = 0, int showCursor = 0);
    ~CHUDProgressBar() override;

    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;
    void SetBGStyle(const CHUDBGStyle* style) override;
    void SetSplitStyle(const CHUDSplitStyle* style) override;
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;

    void SetProgressRange(int minimum, int maximum, int step = 1);
    void GetProgressRange(int& minimum, int& maximum) const;
    int SetProgressStep(int step);
    // Clamped to the range; answers the old value.
    int SetProgress(int value);
    int GetProgress() const { return progress_; }
    int ProgressStepIt();

    // A maximum equal to the minimum becomes minimum + 1.
    void SetCursorRange(int minimum, int maximum, int step = 1);
    void GetCursorRange(int& minimum, int& maximum) const;
    int SetCursorStep(int step);
    // Clamped to the cursor range; places the cursor on the fill area; answers the old value.
    int SetCursorProgess(int value);
    int GetCursorProgess() const { return cursorValue_; }
    int CursorStepIt();
    int GetCursorPixel() const { return cursorPixel_; }

    void ShowCaption(int flag) { Change(showCaption_, flag); }
    void ShowCursor(int flag) { Change(showCursor_, flag); }
    bool IsCursorShown() const { return showCursor_ != 0; }
    void SetCaption(const CHUDString& text);
    const CHUDString& GetCaption() const;
    void SetCaptionCentred(int flag) { Change(captionCentred_, flag); }

    void SetProgressStyle(const CHUDSplitStyle* style);
    const CHUDSplitStyle* GetProgressStyle() const { return fill_.GetStyle(); }
    // The pending segment's split style; setting one turns the segment on.
    void SetPendingStyle(const CHUDSplitStyle* style);
    const CHUDSplitStyle* GetPendingStyle() const { return pendingStyle_; }
    void SetPendingAmount(int amount) { Change(pendingAmount_, amount); }
    void SetShowPending(int flag) { Change(showPending_, flag ? 1 : 0); }
    void SetSnapCursor(int flag) { Change(snapCursorPixel_, flag); }
    void SetCursorDraggable(int flag) { Change(cursorDraggable_, flag ? 1 : 0); }
    void SetCursorClip(int flag) { Change(cursorClip_, flag ? 1 : 0); }
    void SetCursorAlignVCenter(int flag) { Change(cursorCentreV_, flag ? 1 : 0); }
    // A fill image replaces the split-style fill (image mode); null goes back to split mode.
    void SetBarFillImage(const CHUDStylePiece* image);
    // Where the fill goes, relative to the bar; all zero takes the background's centre piece.
    void SetFillArea(const HUD_RECT& area) { Change(fillArea_, area); }
    const HUD_RECT& GetFillArea() const { return fillArea_; }

    // The width the fill and the pending segment take for the current values (0 for an empty range).
    int GetFillWidth() const;
    int GetPendingWidth() const;

private:
    HUD_RECT CentrePiece();
    void TakeFillAreaIfUnset();
    void CursorFromPoint(int x);
    int DrawState(const CHUDDrawContext& context) const;

    std::int32_t progress_ = 50;
    std::int32_t progressMin_ = 0;
    std::int32_t progressMax_ = 100;
    std::int32_t progressStep_ = 1;
    std::int32_t pendingAmount_ = 20;
    HUD_RECT fillArea_;
    std::uint8_t showPending_ = 1;
    CHUDSplitRender background_;
    CHUDSplitRender fill_;
    CHUDTextBlock* caption_ = nullptr;
    CHUDImageRender cursorImage_;
    CHUDSplitRender* pendingRender_ = nullptr;
    const CHUDSplitStyle* pendingStyle_ = nullptr;
    std::int32_t showCaption_ = 0;
    std::int32_t showCursor_ = 0;
    std::int32_t cursorPixel_ = 0;
    std::int32_t captionCentred_ = 1;
    std::int32_t dragging_ = 0;
    std::int32_t cursorMin_ = 0;
    std::int32_t cursorMax_ = 100;
    std::int32_t cursorValue_ = 50;
    std::int32_t cursorStep_ = 1;
    std::int32_t snapCursorPixel_ = 0;
    std::int32_t snapMouseX_ = 0;
    std::uint8_t cursorDraggable_ = 1;
    std::uint8_t cursorClip_ = 0;
    std::uint8_t cursorCentreV_ = 1;
    std::uint8_t splitMode_ = 1;
    CHUDImageRender barImage_;
    const CHUDStylePiece* barFillImage_ = nullptr;
    HUD_SIZE barFillSize_;
};
