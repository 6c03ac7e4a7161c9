/*
 * Turns server prompts, repeating bulletins and text from other callers into coloured paragraphs,
 * and keeps the scroll bar and buttons in step with the text and window size. All text ends in
 * AddMessageA, which appends it as markup and has Layout decide whether a bar is needed and
 * whether to follow the end. OnInitDialog has to succeed first, since text arriving before the
 * view exists is dropped. Login places the window above the chat input, and logout empties it and
 * restores its place and size. Resizing is worked out from anchor_, the fixed bottom-right corner,
 * and dragStartSize_, the size when the drag began.
 */
#include "GuiInterfaces/screens/DlgSystemPrompt.h"

#include <algorithm>

#include "GuiInterfaces/common/PromptSound.h"
#include "datalayer/GameData.h"
#include "datalayer/CChatSpec.h"
#include "datalayer/CDataTemplate.h"
#include "engine/LTMessage.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDSprite.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/TakeEngineText.h"

DlgSystemPrompt* g_pDlgSystemPrompt = nullptr;

// ResizeBy applies these limits; the default size read in OnInitDialog is taken as it is.
const HUD_SIZE DlgSystemPrompt::kMinSize(200, 100);
const HUD_SIZE DlgSystemPrompt::kMaxSize(500, 400);

namespace {

constexpr std::uint32_t kMsgBottomPrompt = 196;   // INLMSG_GS2C_BOTTOM_PROMPT
// The constructor and destructor both walk this table, so subscriptions stay paired. An id added
// here also needs a case in HandleGameMessage.
constexpr std::uint32_t kSubscribedIds[] = {kMsgPlayerLogin, kMsgPlayerLogout, kMsgBottomPrompt, kMsgBulletinUpdate};

constexpr const char* kNewMessageSprite = "HUD\\Sprite\\Chat_NewMessage.spr";

// One side: at or below its minimum the minimum, at or above its maximum the maximum.
int Clamp(int value, int minimum, int maximum) {
    if (value <= minimum) return minimum;
    if (value >= maximum) return maximum;
    return value;
}

// The document of a message: one String paragraph per line, the line escaped so that it stays text.
std::string MessageMarkup(const char* utf8, std::uint32_t colour) {
    std::wstring wide;
    MultiByteToWide(utf8, wide, true);
    std::string markup = RichMarkup_Open(1);
    std::size_t start = 0;
    // The test is <= so that the piece after the last line break is visited too. For "a\nb" (size
    // 3) the passes start at 0 and 2, and start 4 ends the loop; an empty text makes one pass and
    // yields no paragraph.
    while (start <= wide.size()) {
        std::size_t end = wide.find(L'\n', start);
        if (end == std::wstring::npos) end = wide.size();
        std::wstring line = wide.substr(start, end - start);
        // The carriage return goes before the blank test, so a "\r\n" blank line is dropped just
        // like a "\n" one.
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        if (!line.empty()) {
            XmlEscape(line);
            std::string text;
            WideToString(line, text, true);
            std::string element;
            RichMarkup_String(element, 0, text, colour, DlgSystemPrompt::kMessageFontStyle);
            markup += RichMarkup_Open(2) + element + RichMarkup_Close(2);
        }
        start = end + 1;
    }
    return markup + RichMarkup_Close(1);
}

} // namespace

DlgSystemPrompt::DlgSystemPrompt()
    : CHUDDialog(nullptr, -1, HUD_RECT()), timers_(kBulletinKind, [this](std::int32_t id) { OnRepeatTimer(id); }) {
    g_pDlgSystemPrompt = this;
    for (std::uint32_t id : kSubscribedIds)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgSystemPrompt::HandleGameMessage));
}

DlgSystemPrompt::~DlgSystemPrompt() {
    for (std::uint32_t id : kSubscribedIds) DataLayer_Instance().Unsubscribe(id, this);
    // A later instance may have taken over the pointer, so it is cleared only while it still names
    // this one.
    if (g_pDlgSystemPrompt == this) g_pDlgSystemPrompt = nullptr;
}

int DlgSystemPrompt::OnInitDialog() {
    resizeButton_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgSystem_Prompt_ResizeButton"));
    bottomButton_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgSystem_Prompt_GetBottom"));
    // Failing here leaves view_ and scrollBar_ null, which AddMessageA and Layout check for.
    if (!resizeButton_ || !bottomButton_) return 0;
    view_ = new RichDocument(this, -1, HUD_RECT(0, 0, 1, 1));
    // The limit counts paragraphs, so a message of three non-blank lines uses up three of them.
    view_->SetMaxParagraphs(kMaxParagraphs);
    scrollBar_ = new CHUDScrollBar(this, -1, HUD_RECT(0, 0, kScrollBarWidth, 1), true);
    scrollBar_->BindNativeEvent(this, HUDEvent::DragCursor, &DlgSystemPrompt::OnScrollBarMoved);
    resizeButton_->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgSystemPrompt::OnResizeStart);
    // Release also records the current size, so a further offset would be measured from the size
    // the drag ended with.
    resizeButton_->BindNativeEvent(this, HUDEvent::LeftReleased, &DlgSystemPrompt::OnResizeStart);
    resizeButton_->BindNativeEvent(this, HUDEvent::Resizing, &DlgSystemPrompt::OnResizeDrag);
    bottomButton_->BindNativeEvent(this, HUDEvent::Click, &DlgSystemPrompt::OnBottomClick);
    // The sprite on the go-to-bottom button is the mark for unread text below the visible part; it
    // starts hidden.
    bottomButton_->SetSprite(kNewMessageSprite);
    bottomButton_->ShowSprite(0);

    // The dialog's own frame has to be read before the idle style replaces it below, as
    // OnMouseEnter puts it back.
    ownStyle_ = GetSplitStyle();
    idleStyle_ = CHUDRes_Instance().GetSplitStyle(kIdleSplitStyle);
    defaultSize_ = GetSize();
    homePos_ = GetPos();
    anchor_ = homePos_ + HUD_POSITION(defaultSize_.width, defaultSize_.height);
    resizeButton_->Show(0);
    SetSplitStyle(idleStyle_);
    Layout();
    return 1;
}

void DlgSystemPrompt::AddMessage(const std::wstring& text, std::int32_t colour) {
    std::string utf8;
    WideToString(text, utf8, true);
    AddMessageA(utf8.c_str(), colour);
}

void DlgSystemPrompt::AddMessageA(const char* utf8, std::int32_t colour) {
    if (!utf8 || !view_) return;
    view_->AppendMarkup(MessageMarkup(utf8, static_cast<std::uint32_t>(colour)));
    Layout();
    // This runs after Layout, which has already scrolled if the view was following the end. The
    // mark therefore appears only for a player who has scrolled up: position 150 with page 100 and
    // range 320 gives 250 < 320.
    if (scrollBar_->IsVisible() && scrollBar_->GetPos() + scrollBar_->GetPageSize() < scrollBar_->GetRangeMax())
        bottomButton_->ShowSprite(1);
}

int DlgSystemPrompt::HandleGameMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgSystemPrompt")) return 1;
    switch (messageId) {
        case kMsgPlayerLogin:
            PlaceAboveChatInput();
            return 1;
        case kMsgPlayerLogout:
            ResetOnLogout();
            return 1;
        case kMsgBottomPrompt: {
            if (!reader) return 1;
            const std::string text = TakeEngineText(*reader);
            const auto colourStyle = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto soundId = static_cast<std::int32_t>(reader->TakeBits(32));
            // The fields are read in wire order (text, colour style, sound) and checked together
            // before any is used, so a cut message prints nothing and plays nothing.
            if (RefuseCutMessage(*reader, messageId, "DlgSystemPrompt")) return 1;
            // Style -1 skips the colour table and is passed on as the colour -1, which AddMessageA
            // takes as opaque white.
            const std::int32_t colour =
                colourStyle == -1 ? -1 : static_cast<std::int32_t>(CHUDRes_Instance().GetColor(colourStyle));
            if (g_pLTClient) {
                AddMessageA(text.c_str(), colour);
                if (soundId != -1 && g_pDataTemplate) PlayPromptSound(soundId);
            }
            return 1;
        }
        case kMsgBulletinUpdate:
            timers_.Restart();
            return 1;
        default:
            return 0;
    }
}

void DlgSystemPrompt::Layout() {
    if (!view_ || !scrollBar_ || !resizeButton_ || !bottomButton_) return;
    // The background is brought up to date first because the client area is read from its piece
    // (1, 1).
    UpdateBackground();
    const HUD_RECT client = GetBackground().GetPieceRect(1, 1);
    const int resizeWidth = resizeButton_->GetSize().width;
    const int barWidth = scrollBar_->GetSize().width;
    const HUD_SIZE bottomSize = bottomButton_->GetSize();
    view_->SetPos(client.pos.x + resizeWidth, client.pos.y);
    // The resize button's width stays reserved on the left and the bar's on the right even while
    // they are hidden, so the text width does not change when they appear. The lower bound of 1
    // keeps the size positive in a tiny client area.
    view_->SetSize(HUD_SIZE(std::max(1, client.size.width - resizeWidth - barWidth), std::max(1, client.size.height)));
    const int content = view_->GetContentSize().height;
    if (content > client.size.height) {
        scrollBar_->SetPos(client.pos.x + client.size.width - barWidth, client.pos.y);
        // The bar stops above the go-to-bottom button: a client height of 120 with a button 16
        // high leaves 104. The page size set below is still the full client height.
        scrollBar_->SetSize(HUD_SIZE(barWidth, std::max(1, client.size.height - bottomSize.height)));
        scrollBar_->Show(1);
        bottomButton_->Enable(1);
        // Read before SetRange, because new text raises the range and the old end position would
        // no longer count as the end.
        const bool wasAtEnd = scrollBar_->IsAtEnd();
        scrollBar_->SetRange(0, content, client.size.height, kScrollStep);
        // scrollToEnd_ makes the first overflow after creation or logout show the newest text;
        // afterwards the view follows only if it was at the end.
        if (scrollToEnd_ || wasAtEnd) {
            ScrollViewTo(scrollBar_->GetRangeMax());
            scrollToEnd_ = false;
        }
    } else {
        // Content that fits must start at the top, otherwise an offset left from a longer text or
        // smaller window would push it out of view.
        view_->SetClientOffset(HUD_POSITION(0, 0));
        scrollBar_->Show(0);
        bottomButton_->Enable(0);
    }
    bottomButton_->SetPos(client.pos.x + client.size.width - bottomSize.width,
                          client.pos.y + client.size.height - bottomSize.height);
}

bool DlgSystemPrompt::IsNewMessageShown() const {
    // The sprite's visibility is the only record of the unread state, so no separate flag can
    // disagree with it.
    return bottomButton_ && bottomButton_->GetSprite() && bottomButton_->GetSprite()->IsVisible();
}

void DlgSystemPrompt::ScrollViewTo(int position) {
    scrollBar_->SetPos(position);
    // The position is read back from the bar, so the view follows what the bar accepted; callers
    // can therefore pass GetRangeMax to mean the end. The offset is negative: position 40 moves
    // the text up by 40.
    view_->SetClientOffset(HUD_POSITION(view_->GetClientOffset().x, -scrollBar_->GetPos()));
}

void DlgSystemPrompt::HideNewMessageWhenAtEnd() {
    if (scrollBar_->GetPos() + scrollBar_->GetPageSize() >= scrollBar_->GetRangeMax()) bottomButton_->ShowSprite(0);
}

void DlgSystemPrompt::ScrollToBottom() {
    if (!scrollBar_) return;
    ScrollViewTo(scrollBar_->GetRangeMax());
    bottomButton_->ShowSprite(0);
}

void DlgSystemPrompt::OnBottomClick(CHUDEventArgs*) {
    ScrollToBottom();
}

void DlgSystemPrompt::OnScrollBarMoved(CHUDValueEventArgs* args) {
    // The bar has already moved here, so only the view is updated, unlike in ScrollViewTo.
    view_->SetClientOffset(HUD_POSITION(view_->GetClientOffset().x, -args->value));
    HideNewMessageWhenAtEnd();
}

void DlgSystemPrompt::OnMouseWheel(CHUDMouseMsg& msg) {
    if (!scrollBar_ || !scrollBar_->IsVisible()) {
        CHUDDialog::OnMouseWheel(msg);
        return;
    }
    // A positive delta moves towards older text: position 200 with delta 120 becomes 80. The
    // message is then marked as handled, so unlike clicks it does not go on to the world.
    ScrollViewTo(scrollBar_->GetPos() - msg.wheelDelta);
    HideNewMessageWhenAtEnd();
    msg.handledBy = this;
}

void DlgSystemPrompt::BeginResize() {
    dragStartSize_ = GetSize();
}

void DlgSystemPrompt::OnResizeStart(CHUDEventArgs*) {
    BeginResize();
}

void DlgSystemPrompt::OnResizeDrag(CHUDResizeEventArgs* args) {
    ResizeBy(args->position);
}

void DlgSystemPrompt::ResizeBy(const HUD_POSITION& dragOffset) {
    // The offset is taken from the size at drag start, not from the last step, so steps do not add
    // up. From 300 x 200, an offset of (-50, 30) gives 350 x 170; with the anchor at (800, 600)
    // the window goes to (450, 430).
    const HUD_SIZE size(Clamp(dragStartSize_.width - dragOffset.x, kMinSize.width, kMaxSize.width),
                        Clamp(dragStartSize_.height - dragOffset.y, kMinSize.height, kMaxSize.height));
    // Derived from the clamped size, so the bottom-right corner stays put even when the drag goes
    // past a limit.
    const HUD_POSITION pos(anchor_.x - size.width, anchor_.y - size.height);
    if (size == GetSize() && pos == GetPos()) return;
    SetPos(pos);
    SetSize(size);
    Layout();
}

void DlgSystemPrompt::OnMouseEnter(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseEnter(msg);
    if (resizeButton_) resizeButton_->Show(1);
    SetSplitStyle(ownStyle_);
}

void DlgSystemPrompt::OnMouseLeave() {
    CHUDDialog::OnMouseLeave();
    if (resizeButton_) resizeButton_->Show(0);
    SetSplitStyle(idleStyle_);
}

void DlgSystemPrompt::PassThrough(CHUDMouseMsg& msg) {
    // Runs after the base class has dispatched the message. Only this window and its text give it
    // up; a message taken by a button or the scroll bar keeps its handler and does not reach the
    // world.
    if (msg.handledBy && (msg.handledBy == this || msg.handledBy == view_)) msg.handledBy = nullptr;
}

void DlgSystemPrompt::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDDialog::OnLeftButtonDown(msg);
    PassThrough(msg);
}
void DlgSystemPrompt::OnLeftButtonUp(CHUDMouseMsg& msg) {
    CHUDDialog::OnLeftButtonUp(msg);
    PassThrough(msg);
}
void DlgSystemPrompt::OnMButtonDown(CHUDMouseMsg& msg) {
    CHUDDialog::OnMButtonDown(msg);
    PassThrough(msg);
}
void DlgSystemPrompt::OnMButtonUp(CHUDMouseMsg& msg) {
    CHUDDialog::OnMButtonUp(msg);
    PassThrough(msg);
}
void DlgSystemPrompt::OnRightButtonDown(CHUDMouseMsg& msg) {
    CHUDDialog::OnRightButtonDown(msg);
    PassThrough(msg);
}
void DlgSystemPrompt::OnRightButtonUp(CHUDMouseMsg& msg) {
    CHUDDialog::OnRightButtonUp(msg);
    PassThrough(msg);
}
void DlgSystemPrompt::OnLeftButtonDblClk(CHUDMouseMsg& msg) {
    CHUDDialog::OnLeftButtonDblClk(msg);
    PassThrough(msg);
}
void DlgSystemPrompt::OnRightButtonDblClk(CHUDMouseMsg& msg) {
    CHUDDialog::OnRightButtonDblClk(msg);
    PassThrough(msg);
}
void DlgSystemPrompt::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseMove(msg);
    PassThrough(msg);
}

void DlgSystemPrompt::PlaceAboveChatInput() {
    CHUDWindow* input = FindWorldScreenDialog("DlgChat_Input");
    if (!input) return;
    // Its own column (the chat views stack on the input's left end), right above the input's row.
    SetPos(GetPos().x, input->GetPos().y - GetSize().height);
    // Logout returns to this place, and the anchor moves with it so that later resizing keeps the
    // new corner. With the input at y 700 and a default height of 150, the window sits at y 550
    // and the anchor at y 700.
    homePos_ = GetPos();
    anchor_ = homePos_ + HUD_POSITION(defaultSize_.width, defaultSize_.height);
}

void DlgSystemPrompt::ResetOnLogout() {
    // The world is left with the pointer, which no leave tells when the screen changes: a window under it
    // comes back idle (no frame, no resize button), and the next pointer over it enters it again.
    if (CHUDDesktop* desktop = GetDesktop(); desktop && desktop->GetHoverWindow() == this) desktop->ClearHover();
    if (view_) view_->Clear();
    SetPos(homePos_);
    SetSize(defaultSize_);
    scrollToEnd_ = true;
    // With the view emptied, this hides the bar and disables the go-to-bottom button; the unread
    // mark is separate and is cleared next.
    Layout();
    if (bottomButton_) bottomButton_->ShowSprite(0);
    timers_.Drop();
}

void DlgSystemPrompt::OnRepeatTimer(std::int32_t bulletinId) {
    if (!g_pChatSpec) return;
    // The text is looked up each time the timer fires, so a bulletin that no longer has a record
    // prints nothing.
    if (const BulletinRecord* record = g_pChatSpec->GetPromptText(kBulletinKind, bulletinId))
        AddMessageA(record->text.c_str(), static_cast<std::int32_t>(CHUDRes_Instance().GetColor(record->colorStyle)));
}
