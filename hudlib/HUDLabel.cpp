/*
 * Shows one text block inside a window and turns mouse messages into events. The block comes from
 * the manager: the constructors and a font change create it through MakeBlock, and the destructor
 * gives it back. Caption and format live only in the block, so they must be read out before it is
 * released. Creation can fail, and the methods then cope with a null block by doing nothing or
 * answering defaults.
 */
#include "hudlib/HUDLabel.h"

#include "hudlib/CHUDColorStyle.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextBlock.h"

CHUDLabel::CHUDLabel(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(kTypeId, parent, id, rect) {
    MakeBlock(CHUDString(), kDefaultFormat, false);
}

CHUDLabel::CHUDLabel(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDWindow(typeId, parent, id, rect) {
    MakeBlock(CHUDString(), kDefaultFormat, true);
}

CHUDLabel::~CHUDLabel() {
    if (block_) CHUDManager_Instance().ReleaseTextBlock(block_);
    block_ = nullptr;
}

// Without `sized` the block gets no layout size here; SetSize or the next Draw supplies it.
void CHUDLabel::MakeBlock(const CHUDString& text, std::uint32_t format, bool sized) {
    block_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
    if (!block_) return;
    if (fontStyle_) block_->SetFont(*fontStyle_);
    block_->SetFormat(format);
    if (sized) block_->SetSize(rect_.size);
    block_->SetText(text.c_str());
}

void CHUDLabel::SetSize(const HUD_SIZE& size) {
    CHUDWindow::SetSize(size);
    if (block_) block_->SetSize(size);
}

void CHUDLabel::SetFontStyle(const CHUDFontStyle* style) {
    if (style == fontStyle_) return;
    CHUDWindow::SetFontStyle(style);
    // This has to be a copy: GetCaption answers a reference into the block that is released below.
    const CHUDString text = GetCaption();
    const std::uint32_t format = block_ ? block_->GetFormat() : kDefaultFormat;
    if (block_) CHUDManager_Instance().ReleaseTextBlock(block_);
    block_ = nullptr;
    MakeBlock(text, format, false);
}

void CHUDLabel::SetCaption(const CHUDString& text) {
    if (block_) block_->SetText(text.c_str());
}

void CHUDLabel::SetCaptionUTF8(const char* text) {
    std::wstring wide;
    // Null and empty text both leave the string empty, which clears the caption.
    if (text && *text) CHUDManager::Utf8ToWide(text, wide);
    SetCaption(wide);
}

const CHUDString& CHUDLabel::GetCaption() const {
    // Static, so that the returned reference stays valid when there is no block.
    static const CHUDString kEmpty;
    return block_ ? block_->GetText() : kEmpty;
}

void CHUDLabel::SetTextFormat(std::uint32_t flags) {
    if (block_) block_->SetFormat(flags);
}

std::uint32_t CHUDLabel::GetTextFormat() const {
    return block_ ? block_->GetFormat() : kDefaultFormat;
}

void CHUDLabel::GetTextSize(HUD_SIZE& size) {
    size = block_ ? block_->GetTextSize() : HUD_SIZE();
}

void CHUDLabel::OnLeftButtonUp(CHUDMouseMsg& msg) {
    // Read before the base handler can change the state, so a release counts as a click only if
    // the press was registered on this label.
    const bool pressed = (state_ & kLeftPressed) != 0;
    CHUDWindow::OnLeftButtonUp(msg);
    if (!pressed) return;
    CHUDEventArgs args(this, id_, HUDEvent::Click);
    FireEvent(HUDEvent::Click, args);
}

void CHUDLabel::OnRightButtonUp(CHUDMouseMsg& msg) {
    const bool pressed = (state_ & kRightPressed) != 0;
    CHUDWindow::OnRightButtonUp(msg);
    if (!pressed) return;
    CHUDEventArgs args(this, id_, HUDEvent::RightReleased);
    FireEvent(HUDEvent::RightReleased, args);
}

void CHUDLabel::OnMouseEnter(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseEnter(msg);
    CHUDEventArgs args(this, id_, HUDEvent::MouseEnter);
    FireEvent(HUDEvent::MouseEnter, args);
}

void CHUDLabel::OnMouseLeave() {
    CHUDWindow::OnMouseLeave();
    CHUDEventArgs args(this, id_, HUDEvent::MouseLeave);
    FireEvent(HUDEvent::MouseLeave, args);
}

void CHUDLabel::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    HUD_RECT rect = GetScreenRect();
    std::uint32_t text = 0xFFFFFFFF;
    std::uint32_t shadow = 0xFF000000;
    if (const CHUDColorStyle* style = GetColorStyle()) {
        // Disabled wins over hovered, and hovered over normal; the result picks the text colour in
        // row 0, whose entry 6 is the shadow.
        const int state = (context.drawState == kHUDStateDisable || !enabled_) ? kHUDStateDisable
                          : IsHovered()                                        ? 2
                                                                               : kHUDStateNormal;
        text = style->colors[0][state];
        shadow = style->colors[0][6];
    }
    // Taken before clipping narrows the rectangle, so a partly hidden label keeps its text in
    // place instead of shifting it to the clip edge.
    const HUD_POSITION origin = rect.pos + clientOffset_;
    if (block_ && CHUDRenderer::ClipRect(rect, context.clip)) {
        block_->SetSize(rect_.size);
        block_->SetColor(text);
        block_->SetShadowColor(ownShadow_ ? shadowColour_ : shadow);
        block_->Draw(origin, rect);
    }
    // Runs even when the text is clipped away entirely, but not for a hidden label.
    OnHoverUpdate(HUDGetCursorPos());
}
