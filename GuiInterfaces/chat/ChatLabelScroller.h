// The scrolling of a chat text label: a vertical scroll bar made in code (window id 5001) that takes the
// place of the hidden up button while the label's paragraphs are taller than the label, and keeps the
// label at the end when it was there.
#pragma once

class CHUDDialog;
class CHUDMouseMsg;
class CHUDScrollBar;
class CHUDValueEventArgs;
class CHUDWindow;
class RichDocument;

class ChatLabelScroller {
public:
    static constexpr int kScrollBarId = 5001;

    // Makes the bar on the dialog; `place` is the hidden button whose place it takes.
    void Attach(CHUDDialog* dialog, RichDocument* label, CHUDWindow* place);
    // Lays the bar out for the label's content.
    void Update();
    // Moves by the wheel's delta while the bar is shown; true when it did.
    bool OnWheel(const CHUDMouseMsg& msg);
    void OnDragCursor(CHUDValueEventArgs* args);
    void ScrollToEndNext() { toEnd_ = true; }
    CHUDScrollBar* GetBar() const { return bar_; }

private:
    CHUDDialog* dialog_ = nullptr;
    RichDocument* label_ = nullptr;
    CHUDWindow* place_ = nullptr;
    CHUDScrollBar* bar_ = nullptr;
    bool toEnd_ = true;
};
