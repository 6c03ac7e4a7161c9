/*
 * Shows chat lines in a scrolling rich-text label and lets the user resize the window around it.
 * Lines are appended at once while the end is in view; when the user has scrolled up, they wait as
 * markup in queue_ and the new-message sprite plays. Scrolling back to the end, clicking the
 * new-message button, entering the world or filling the queue moves them into the label. Every
 * size change made here ends in Relayout, which places the children from offsets that OnInitDialog
 * measured, so it does nothing until OnInitDialog has found them all.
 */
#include "GuiInterfaces/chat/ChatView.h"

#include <algorithm>
#include <cmath>

#include "GuiInterfaces/chat/ChatClickThrough.h"
#include "GuiInterfaces/chat/DlgSpeakerView.h"
#include "GuiInterfaces/chat/RelayChatLinkEvent.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/chat/FormatChatMessage.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDSprite.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/GameMessageIds.h"

namespace {

constexpr const char* kNewMessageSprite = "HUD\\Sprite\\Chat_NewMessage.spr";
constexpr int kLinkEvents[] = {1006, 1007, 1008, 1009, 1010, 1012, 1013, 1014, 1015};

} // namespace

ChatView::ChatView() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    const float scale = CHUDManager_Instance().GetScaleFactor();
    // A scale factor of zero or less counts as 1, so Grow and Shrink keep a usable step.
    step_ = static_cast<int>(kStep * (scale > 0.0f ? scale : 1.0f));
    queue_.reserve(kMaxLines);
    DataLayer_Instance().Subscribe(kMsgEnterWorld, NewDataLayerMessageHandler(this, &ChatView::OnMessage));
}

ChatView::~ChatView() {
    DataLayer_Instance().Unsubscribe(kMsgEnterWorld, this);
}

// Returns 0 when one of the five expected children is missing; the offsets then stay unmeasured
// and Relayout returns early.
int ChatView::OnInitDialog() {
    scrollBar_ = new CHUDScrollBar(this, kScrollBarId, HUD_RECT(0, 0, 12, 32), true);
    scrollBar_->BindNativeEvent(this, HUDEvent::DragCursor, &ChatView::OnScrollBarMoved);
    scrollBar_->Show(0);
    label_ = new RichDocument(this, kLabelId, HUD_RECT(0, 0, 1, 1));
    label_->SetMaxParagraphs(kMaxLines);
    // The label raises the link events, and RelayLink hands them on with this view as the source,
    // so listeners deal with the view and not with its label.
    for (int id : kLinkEvents) label_->BindNativeEvent(this, id, &ChatView::RelayLink);

    menuSpot_ = FindChildByID(kMenuSpotId);
    grow_ = dynamic_cast<CHUDButton*>(FindChildByID(kGrowId));
    shrink_ = dynamic_cast<CHUDButton*>(FindChildByID(kShrinkId));
    newMessage_ = dynamic_cast<CHUDButton*>(FindChildByID(kNewMessageId));
    resize_ = dynamic_cast<CHUDButton*>(FindChildByID(kResizeId));
    if (!menuSpot_ || !grow_ || !shrink_ || !newMessage_ || !resize_) return 0;
    grow_->BindNativeEvent(this, HUDEvent::Click, &ChatView::OnGrow);
    shrink_->BindNativeEvent(this, HUDEvent::Click, &ChatView::OnShrink);
    menuSpot_->BindNativeEvent(this, HUDEvent::LeftPressed, &ChatView::OnMenuSpot);
    newMessage_->BindNativeEvent(this, HUDEvent::Click, &ChatView::OnNewMessage);
    resize_->BindNativeEvent(this, HUDEvent::LeftPressed, &ChatView::OnResizeStart);
    // The release takes the drag anchors anew as well, so they match the size the drag ended with.
    resize_->BindNativeEvent(this, HUDEvent::LeftReleased, &ChatView::OnResizeStart);
    resize_->BindNativeEvent(this, HUDEvent::Resizing, &ChatView::OnResizeDrag);
    newMessage_->SetSprite(kNewMessageSprite);
    newMessage_->ShowSprite(0);

    const HUD_SIZE size = GetSize();
    // Distances from the right and bottom edges let the buttons follow a resize. In a view 300
    // wide with the button at x 280 the distance is 20, so at width 400 Relayout puts it at 380.
    growFromEnd_ = HUD_POSITION(size.width - grow_->GetPos().x, size.height - grow_->GetPos().y);
    shrinkFromEnd_ = HUD_POSITION(size.width - shrink_->GetPos().x, size.height - shrink_->GetPos().y);
    newMessageX_ = newMessage_->GetPos().x;
    newMessageFromBottom_ = size.height - newMessage_->GetPos().y;
    resizeFromRight_ = size.width - resize_->GetPos().x;
    resizeY_ = resize_->GetPos().y;
    dragSize_ = size;
    dragLeft_ = GetPos().x;
    dragBottom_ = GetPos().y + size.height;
    // The initial size becomes the lower limit, and the upper limit is raised to it where it was
    // smaller, so that min_ never exceeds max_.
    min_ = size;
    max_ = HUD_SIZE(std::max(max_.width, min_.width), std::max(max_.height, min_.height));

    // The view's own style has to be saved before the idle one replaces it, because OnMouseEnter
    // puts it back.
    ownStyle_ = GetSplitStyle();
    idleStyle_ = CHUDRes_Instance().GetSplitStyle(kIdleSplitStyle);
    if (idleStyle_) SetSplitStyle(idleStyle_);
    grow_->Show(0);
    shrink_->Show(0);
    resize_->Show(0);
    Relayout();
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Lines

const RichParagraph* ChatView::ShowLine(const TiXmlDocument& read, const RichParagraph* same) {
    if (!label_) return nullptr;
    if (IsReadingBack()) {
        // The document is printed back to markup because the queue holds strings. No paragraph
        // exists yet, so the caller gets null and has nothing to pass as `same` for a later line.
        AddLine(PrintChatDocument(read), &read);
        return nullptr;
    }
    const RichParagraph* shown = label_->AppendLine(read, same);
    Relayout();
    return shown;
}

bool ChatView::IsReadingBack() const {
    // A hidden bar means that all lines fit, so nothing can be scrolled out of sight and new lines
    // need not wait.
    return scrollBar_ && scrollBar_->IsVisible() && !scrollBar_->IsAtEnd();
}

int ChatView::AddLine(const std::string& markup, const TiXmlDocument* read) {
    if (!label_) return 1;
    if (IsReadingBack()) {
        if (newMessage_) {
            newMessage_->ShowSprite(1);
            newMessage_->SetSpriteLoop(1);
        }
        queue_.push_back(markup);
        // A full queue holds as many lines as the label has paragraphs to keep, so the old content
        // is dropped and the queue takes its place. The view then jumps to the end even though the
        // user was reading further up.
        if (queue_.size() >= kMaxLines) {
            label_->Clear();
            FlushQueue();
            ScrollToEnd();
        }
        return 1;
    }
    if (read)
        label_->AppendDocument(*read);
    else
        label_->AppendMarkup(markup);
    Relayout();
    return 1;
}

void ChatView::Clear() {
    if (label_) label_->Clear();
    // Waiting lines have to go too, or the next FlushQueue would bring them into the cleared view.
    queue_.clear();
    Relayout();
    if (newMessage_) newMessage_->ShowSprite(0);
}

void ChatView::FlushQueue() {
    if (queue_.empty() || !label_) return;
    // Appends straight to the label: going through AddLine could queue the lines again while the
    // user is scrolled up.
    for (const std::string& line : queue_) label_->AppendMarkup(line);
    queue_.clear();
    Relayout();
}

void ChatView::ScrollToEnd() {
    if (!scrollBar_ || !scrollBar_->IsVisible()) return;
    // The range maximum lies beyond the last reachable position; ScrollLabelTo copes with that by
    // asking the bar where it ended up.
    ScrollLabelTo(scrollBar_->GetRangeMax());
    if (newMessage_) newMessage_->ShowSprite(0);
}

bool ChatView::IsNewMessageShown() const {
    return newMessage_ && newMessage_->GetSprite() && newMessage_->GetSprite()->IsVisible();
}

void ChatView::ScrollLabelTo(int position) {
    scrollBar_->SetPos(position);
    // The position is read back from the bar, not taken from the argument, so label and bar agree
    // when the bar limits the request. The offset is negative because scrolling down moves the
    // content up.
    if (label_) label_->SetClientOffset(HUD_POSITION(0, -scrollBar_->GetPos()));
}

void ChatView::TakeQueueWhenAtEnd() {
    // The end is reached when the visible page touches the range maximum: with content 500 high
    // and a page of 100, that is at position 400.
    if (scrollBar_->GetPos() + scrollBar_->GetPageSize() < scrollBar_->GetRangeMax()) return;
    if (newMessage_) newMessage_->ShowSprite(0);
    FlushQueue();
}

int ChatView::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgEnterWorld) return 0;
    FlushQueue();
    ScrollToEnd();
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Layout

void ChatView::Relayout() {
    if (!label_ || !scrollBar_ || !menuSpot_ || !grow_ || !shrink_ || !newMessage_ || !resize_) return;
    // The background is updated first because the client rectangle is read from its middle piece.
    UpdateBackground();
    const HUD_RECT client = GetBackground().GetPieceRect(1, 1);
    const HUD_SIZE size = GetSize();
    newMessage_->SetPos(newMessageX_, size.height - newMessageFromBottom_);
    grow_->SetPos(size.width - growFromEnd_.x, size.height - growFromEnd_.y);
    shrink_->SetPos(size.width - shrinkFromEnd_.x, size.height - shrinkFromEnd_.y);
    resize_->SetPos(size.width - resizeFromRight_, resizeY_);

    const int barWidth = scrollBar_->GetSize().width;
    const int labelX = client.pos.x + barWidth;
    label_->SetPos(labelX, client.pos.y);
    // The label ends where the grow button begins. Both sides are kept at 1 or more, so a very
    // small view never gives it an empty or negative size.
    label_->SetSize(HUD_SIZE(std::max(1, size.width - growFromEnd_.x - labelX), std::max(1, client.size.height)));
    const int labelHeight = label_->GetSize().height;
    const int content = label_->GetContentSize().height;
    if (content > labelHeight) {
        const int top = menuSpot_->GetPos().y + menuSpot_->GetSize().height;
        // The bar fills the space from the menu spot's lower edge to the top of the new-message
        // button. With height 200, the button 20 from the bottom and a spot 16 high at y 10, it
        // starts at 26 and is 154 high, ending at 180.
        const int barHeight = size.height - newMessageFromBottom_ - menuSpot_->GetSize().height - menuSpot_->GetPos().y;
        // Has to be read before SetRange and Show change the bar. A hidden bar counts as being at
        // the end, so the first line that overflows the label is followed.
        const bool wasAtEnd = !scrollBar_->IsVisible() || scrollBar_->IsAtEnd();
        scrollBar_->SetPos(client.pos.x, top);
        scrollBar_->SetSize(HUD_SIZE(barWidth, std::max(1, barHeight)));
        scrollBar_->Show(1);
        const CHUDFontStyle* font = GetFontStyle();
        const int line = font && font->font && font->font->GetLineHeight() > 0 ? font->font->GetLineHeight() : kStep;
        scrollBar_->SetRange(0, content, labelHeight, line);
        // scrollToEnd_ is a request for one layout and is cleared once served. Without it, a user
        // who has scrolled up keeps the position and only the offset is applied again.
        if (scrollToEnd_ || wasAtEnd) {
            ScrollLabelTo(scrollBar_->GetRangeMax());
            scrollToEnd_ = false;
            newMessage_->ShowSprite(0);
        } else {
            label_->SetClientOffset(HUD_POSITION(0, -scrollBar_->GetPos()));
        }
    } else {
        // Lines that fit sit at the bottom of the label.
        label_->SetClientOffset(HUD_POSITION(0, labelHeight - content));
        scrollBar_->Show(0);
        newMessage_->ShowSprite(0);
    }
}

HUD_SIZE ChatView::Clamp(HUD_SIZE size) const {
    // The upper limit is raised to the lower one here too, because std::clamp has undefined
    // behaviour when its bounds are reversed.
    size.width = std::clamp(size.width, min_.width, std::max(min_.width, max_.width));
    size.height = std::clamp(size.height, min_.height, std::max(min_.height, max_.height));
    return size;
}

// Takes unscaled values and scales them to the HUD; the overload below takes sizes that are
// already scaled. Neither resizes the view, so new limits show at the next size change.
void ChatView::SetLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    HUD_RECT low(0, 0, minWidth, minHeight);
    HUD_RECT high(0, 0, maxWidth, maxHeight);
    CHUDManager_Instance().ScaleRect(low);
    CHUDManager_Instance().ScaleRect(high);
    SetLimits(low.size, high.size);
}

void ChatView::SetLimits(const HUD_SIZE& minimum, const HUD_SIZE& maximum) {
    min_ = minimum;
    max_ = HUD_SIZE(std::max(minimum.width, maximum.width), std::max(minimum.height, maximum.height));
}

// Keeps the top left corner and, within the limits, the height. Unlike ApplyRect, neither this nor
// SetRect calls Resized.
void ChatView::SetWidth(int width) {
    const HUD_SIZE size = Clamp(HUD_SIZE(width, GetSize().height));
    if (size.width == GetSize().width) return;
    SetSize(size);
    Relayout();
}

void ChatView::SetRect(const HUD_RECT& rect) {
    SetPos(rect.pos);
    SetSize(Clamp(rect.size));
    Relayout();
}

// Does not clamp, so callers pass a size already within the limits. An unchanged rectangle returns
// early, and listeners hear nothing.
void ChatView::ApplyRect(const HUD_RECT& rect) {
    if (rect.pos == GetPos() && rect.size == GetSize()) return;
    SetPos(rect.pos);
    SetSize(rect.size);
    Relayout();
    Resized();
}

void ChatView::Resized() {
    CHUDResizeEventArgs args(this, GetID(), HUDEvent::Resizing);
    // The position field carries the new width and height here, whereas the resize button's event
    // of the same id carries a drag offset.
    args.position = HUD_POSITION(GetSize().width, GetSize().height);
    FireEvent(HUDEvent::Resizing, args);
}

// Keeps the bottom edge in place: at y 100 with height 200, an amount of 50 gives y 150 and height
// 150, if the limits allow it. A negative amount makes the view taller.
void ChatView::ShrinkFromTop(int amount) {
    const HUD_RECT rect = GetRect();
    const int bottom = rect.pos.y + rect.size.height;
    const int height = std::clamp(rect.size.height - amount, min_.height, max_.height);
    ApplyRect(HUD_RECT(rect.pos.x, bottom - height, rect.size.width, height));
}

void ChatView::Grow() {
    const HUD_RECT rect = GetRect();
    const int bottom = rect.pos.y + rect.size.height;
    // The last step is cut short at the limit, and at the limit itself ApplyRect sees no change.
    const int height = std::min(rect.size.height + step_, max_.height);
    ApplyRect(HUD_RECT(rect.pos.x, bottom - height, rect.size.width, height));
}

void ChatView::Shrink() {
    const HUD_RECT rect = GetRect();
    const int bottom = rect.pos.y + rect.size.height;
    const int height = std::max(rect.size.height - step_, min_.height);
    ApplyRect(HUD_RECT(rect.pos.x, bottom - height, rect.size.width, height));
}

// Stores the size and the bottom left corner, which stays fixed during the drag while the top and
// right edges move.
void ChatView::BeginDrag() {
    dragSize_ = GetSize();
    dragLeft_ = GetPos().x;
    dragBottom_ = GetPos().y + dragSize_.height;
}

void ChatView::DragBy(const HUD_POSITION& offset) {
    // The offset counts from the stored size, not from the previous drag event. Starting at 300 by
    // 200, an offset of (40, -30) asks for 340 by 230: dragging upwards is negative in y and adds
    // height.
    const HUD_SIZE wanted = Clamp(HUD_SIZE(dragSize_.width + offset.x, dragSize_.height - offset.y));
    int height = GetSize().height;
    // With the speaker banner shown, the two views and the banner stay within their stack height.
    bool accept = true;
    if (g_pDlgSpeakerView && g_pDlgSpeakerView->IsVisible()) {
        ChatManager& chat = ChatManager::Instance();
        ChatView* other = bottom_ ? chat.GetTopView() : chat.GetBottomView();
        const int otherHeight = other && other != this ? other->GetSize().height : 0;
        // The height is taken whole or not at all: a drag that would exceed the stack height keeps
        // the current height instead of filling the remaining room, while the width still follows.
        accept = otherHeight + g_pDlgSpeakerView->GetSize().height + wanted.height <= DlgSpeakerView::kMaxStackHeight;
    }
    if (accept) height = wanted.height;
    ApplyRect(HUD_RECT(dragLeft_, dragBottom_ - height, wanted.width, height));
}

// ---------------------------------------------------------------------------------------------------
// Events

void ChatView::OnGrow(CHUDEventArgs*) {
    Grow();
}

void ChatView::OnShrink(CHUDEventArgs*) {
    Shrink();
}

void ChatView::OnResizeStart(CHUDEventArgs*) {
    BeginDrag();
}

void ChatView::OnResizeDrag(CHUDResizeEventArgs* args) {
    if (args) DragBy(args->position);
}

void ChatView::OnMenuSpot(CHUDEventArgs*) {
    CHUDMenu* menu = GetPopupMenu();
    if (!menu || !menuSpot_) return;
    const HUD_POSITION at = menuSpot_->GetScreenPos();
    const HUD_SIZE size = menuSpot_->GetSize();
    // Opens the menu at the centre of the spot in screen coordinates: a 16 by 16 spot at (100, 50)
    // gives (108, 58).
    menu->PopupAt(HUD_POSITION(at.x + size.width / 2, at.y + size.height / 2), menuSpot_);
}

void ChatView::OnNewMessage(CHUDEventArgs*) {
    if (!scrollBar_ || !scrollBar_->IsVisible()) return;
    // Flushing comes first because it extends the range; scrolling before it could stop short of
    // the lines just added.
    FlushQueue();
    ScrollToEnd();
}

void ChatView::OnScrollBarMoved(CHUDValueEventArgs* args) {
    if (!args || !label_) return;
    label_->SetClientOffset(HUD_POSITION(0, -args->value));
    // Dragging the bar to its end counts as having caught up, so waiting lines are appended then.
    TakeQueueWhenAtEnd();
}

void ChatView::OnMouseWheel(CHUDMouseMsg& msg) {
    // With nothing to scroll, the message goes to the base dialog and is not marked as handled
    // here.
    if (!scrollBar_ || !scrollBar_->IsVisible()) {
        CHUDDialog::OnMouseWheel(msg);
        return;
    }
    // A positive delta lowers the position and so moves towards older lines.
    ScrollLabelTo(scrollBar_->GetPos() - msg.wheelDelta);
    TakeQueueWhenAtEnd();
    msg.handledBy = this;
}

void ChatView::RelayLink(CHUDEventArgs* args) {
    RelayChatLinkEvent(*this, args);
}

// ---------------------------------------------------------------------------------------------------
// Mouse: hover and click-through

void ChatView::OnMouseEnter(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseEnter(msg);
    if (grow_) grow_->Show(1);
    if (shrink_) shrink_->Show(1);
    if (resize_) resize_->Show(1);
    // The style is swapped only if there is one to swap to; without an idle style the view keeps
    // its own throughout.
    if (ownStyle_) SetSplitStyle(ownStyle_);
}

void ChatView::OnMouseLeave() {
    CHUDDialog::OnMouseLeave();
    if (grow_) grow_->Show(0);
    if (shrink_) shrink_->Show(0);
    if (resize_) resize_->Show(0);
    if (idleStyle_) SetSplitStyle(idleStyle_);
}

void ChatView::PassThrough(CHUDMouseMsg& msg) {
    PassChatClickThrough(msg, this, label_, true);
}

void ChatView::OnLeftButtonDown(CHUDMouseMsg& msg) {
    // The base dialog handles the message before PassThrough sees it; the other button handlers
    // and OnMouseMove keep the same order.
    CHUDDialog::OnLeftButtonDown(msg);
    PassThrough(msg);
}
void ChatView::OnLeftButtonUp(CHUDMouseMsg& msg) {
    CHUDDialog::OnLeftButtonUp(msg);
    PassThrough(msg);
}
void ChatView::OnMButtonDown(CHUDMouseMsg& msg) {
    CHUDDialog::OnMButtonDown(msg);
    PassThrough(msg);
}
void ChatView::OnMButtonUp(CHUDMouseMsg& msg) {
    CHUDDialog::OnMButtonUp(msg);
    PassThrough(msg);
}
void ChatView::OnRightButtonDown(CHUDMouseMsg& msg) {
    CHUDDialog::OnRightButtonDown(msg);
    PassThrough(msg);
}
void ChatView::OnRightButtonUp(CHUDMouseMsg& msg) {
    CHUDDialog::OnRightButtonUp(msg);
    PassThrough(msg);
}
void ChatView::OnLeftButtonDblClk(CHUDMouseMsg& msg) {
    CHUDDialog::OnLeftButtonDblClk(msg);
    PassThrough(msg);
}
void ChatView::OnRightButtonDblClk(CHUDMouseMsg& msg) {
    CHUDDialog::OnRightButtonDblClk(msg);
    PassThrough(msg);
}
void ChatView::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseMove(msg);
    PassThrough(msg);
}
