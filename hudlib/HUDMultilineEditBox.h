// The framed, scrollable multi-line text field: a container with the text view (id 5000), a horizontal
// (5001) and a vertical (5002) scroll bar that show only while the text does not fit, and a split-style
// frame around them. It keeps the caret in view while the user types.
#pragma once

#include "hudlib/HUDContainer.h"
#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDString.h"

class CHUDMultilineEditBoxView;
class CHUDScrollBar;

class CHUDMultilineEditBox : public CHUDContainer {
public:
    static constexpr int kTypeId = 22;
    static constexpr int kViewId = 5000;
    static constexpr int kHScrollBarId = 5001;
    static constexpr int kVScrollBarId = 5002;

    CHUDMultilineEditBox(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDMultilineEditBox() override;

    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;
    void SetColorStyle(const CHUDColorStyle* style) override;
    void SetSplitStyle(const CHUDSplitStyle* style) override;
    void SetFontStyle(const CHUDFontStyle* style) override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;
    // The tooltip on the box and on the view: 1 only when both take it.
    int SetTips(const CHUDString& text, int mode = 1);

    void AppendText(const CHUDString& text);
    void SetText(const CHUDString& text);
    CHUDString GetText() const;
    void SetMaxLength(int length);
    void SetReadOnly(int flag);

    // Lays the bars and the view out for the content (after text, size and style changes).
    void Relayout();
    // Brings the caret into view without moving or resizing anything.
    void Rescroll();

    CHUDMultilineEditBoxView* GetView() const { return view_; }
    CHUDScrollBar* GetHScrollBar() const { return hScrollBar_; }
    CHUDScrollBar* GetVScrollBar() const { return vScrollBar_; }

private:
    void OnViewChanged(CHUDEventArgs* args);
    void OnCaretMoved(CHUDEventArgs* args);
    void OnHScroll(CHUDValueEventArgs* args);
    void OnVScroll(CHUDValueEventArgs* args);
    // The inner area: the frame's middle piece.
    HUD_RECT InnerArea();
    // The vertical offset that keeps the caret's line inside a view of height `viewHeight`.
    int FollowCaret(int y0, int contentHeight, int viewHeight);
    int FollowHorizontal(int x0, int contentWidth, int viewWidth);

    CHUDSplitRender background_;
    CHUDMultilineEditBoxView* view_ = nullptr;
    CHUDScrollBar* hScrollBar_ = nullptr;
    CHUDScrollBar* vScrollBar_ = nullptr;
};
