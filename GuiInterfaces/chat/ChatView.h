// A chat view read from "DlgChat_Top.xml" or "DlgChat_Bottom.xml" on the world screen: formatted chat lines
// in a rich label (made in code) with a scroll bar on its left. Lines that come while the player has
// scrolled up wait in a queue and make the new-message button blink. The player grows, shrinks and drags
// the view within the limits the chat manager gives it; clicks that hit neither a control nor a link reach
// the world beneath.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDResizeEventArgs;
class CHUDScrollBar;
class CHUDValueEventArgs;
class RichDocument;
class RichParagraph;
class TiXmlDocument;
struct CHUDSplitStyle;

namespace engine {
class MessageReader;
}

class ChatView : public CHUDDialog {
public:
    static constexpr int kLabelId = 5000;
    static constexpr int kScrollBarId = 5001;
    static constexpr int kMenuSpotId = 30001;
    static constexpr int kGrowId = 30002;
    static constexpr int kShrinkId = 30003;
    static constexpr int kNewMessageId = 30004;
    static constexpr int kResizeId = 30005;
    static constexpr std::uint32_t kMaxLines = 50;
    static constexpr int kIdleSplitStyle = 1201;
    static constexpr int kStep = 14;

    ChatView();
    ~ChatView() override;

    int OnInitDialog() override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnMButtonDown(CHUDMouseMsg& msg) override;
    void OnMButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnLeftButtonDblClk(CHUDMouseMsg& msg) override;
    void OnRightButtonDblClk(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Appends one line of markup, or queues it while the player reads further up; always 1. `read` is the
    // markup already read as a rich document reads it (RichDocument::AppendDocument), when the caller has it.
    int AddLine(const std::string& markup, const TiXmlDocument* read = nullptr);
    // AddLine for a formatted line known only as its read document (FormatChatDocument): its markup is
    // printed only when the line waits in the queue. The paragraph the line became, null when it waits in
    // the queue or was not taken. `same` is the paragraph another view made of this line a moment ago:
    // copied rather than read again.
    const RichParagraph* ShowLine(const TiXmlDocument& read, const RichParagraph* same = nullptr);
    void Clear();
    // The queued lines go in, in order.
    void FlushQueue();
    void ScrollToEnd();

    // Limits in unscaled units, scaled by the HUD scale.
    void SetLimits(int minWidth, int minHeight, int maxWidth, int maxHeight);
    // Limits in HUD pixels.
    void SetLimits(const HUD_SIZE& minimum, const HUD_SIZE& maximum);
    const HUD_SIZE& GetMinSize() const { return min_; }
    const HUD_SIZE& GetMaxSize() const { return max_; }
    // The width, kept within the limits (no resize event).
    void SetWidth(int width);
    // Position and size, the size kept within the limits.
    void SetRect(const HUD_RECT& rect);
    // Gives up `amount` of its height at its top edge (the bottom edge stays), within the limits; a change
    // fires the resize event.
    void ShrinkFromTop(int amount);
    // The grow and shrink buttons: one step taller or shorter, the bottom edge kept at the limits.
    void Grow();
    void Shrink();
    // The resize handle: pressed (drag start) and moved by the drag offset.
    void BeginDrag();
    void DragBy(const HUD_POSITION& offset);

    bool IsBottomView() const { return bottom_; }
    void SetBottomView(bool bottom) { bottom_ = bottom; }
    RichDocument* GetLabel() const { return label_; }
    CHUDScrollBar* GetScrollBar() const { return scrollBar_; }
    const std::vector<std::string>& GetQueue() const { return queue_; }
    bool IsNewMessageShown() const;
    void Relayout();

private:
    // The player reads further up: new lines wait in the queue.
    bool IsReadingBack() const;
    HUD_SIZE Clamp(HUD_SIZE size) const;
    void Resized();
    void ApplyRect(const HUD_RECT& rect);
    void ScrollLabelTo(int position);
    void TakeQueueWhenAtEnd();
    void PassThrough(CHUDMouseMsg& msg);
    void OnGrow(CHUDEventArgs*);
    void OnShrink(CHUDEventArgs*);
    void OnMenuSpot(CHUDEventArgs*);
    void OnNewMessage(CHUDEventArgs*);
    void OnResizeStart(CHUDEventArgs*);
    void OnResizeDrag(CHUDResizeEventArgs* args);
    void OnScrollBarMoved(CHUDValueEventArgs* args);
    void RelayLink(CHUDEventArgs* args);

    bool bottom_ = true;
    RichDocument* label_ = nullptr;
    CHUDScrollBar* scrollBar_ = nullptr;
    CHUDWindow* menuSpot_ = nullptr;
    CHUDButton* grow_ = nullptr;
    CHUDButton* shrink_ = nullptr;
    CHUDButton* newMessage_ = nullptr;
    CHUDButton* resize_ = nullptr;
    // Anchors as laid out.
    HUD_POSITION growFromEnd_;   // distances from the right and bottom edges
    HUD_POSITION shrinkFromEnd_; // distances from the right and bottom edges
    int newMessageX_ = 0;
    int newMessageFromBottom_ = 0;
    int resizeFromRight_ = 0;
    int resizeY_ = 0;
    HUD_SIZE min_{115, 85};
    HUD_SIZE max_{560, 335};
    int step_ = kStep;
    HUD_SIZE dragSize_;
    int dragBottom_ = 0;
    int dragLeft_ = 0;
    std::vector<std::string> queue_;
    bool scrollToEnd_ = true;
    const CHUDSplitStyle* ownStyle_ = nullptr;
    const CHUDSplitStyle* idleStyle_ = nullptr;
};
