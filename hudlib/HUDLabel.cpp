#include "hudlib/HUDLabel.h"

#include "hudlib/HUDEntry.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextBlock.h"

CHUDLabel::CHUDLabel(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(kTypeId, parent, id, rect) {
    MakeBlock(CHUDString(), kDefaultFormat);
}

CHUDLabel::CHUDLabel(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDWindow(typeId, parent, id, rect) {
    MakeBlock(CHUDString(), kDefaultFormat);
}

CHUDLabel::~CHUDLabel() {
    if (block_) CHUDManager_Instance().ReleaseTextBlock(block_);
    block_ = nullptr;
}

void CHUDLabel::MakeBlock(const CHUDString& text, std::uint32_t format) {
    block_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
    format_ = format;
    if (!block_) return;
    if (fontStyle_) block_->SetFont(*fontStyle_);
    block_->SetText(text.c_str());
}

void CHUDLabel::SetSize(const HUD_SIZE& size) {
    CHUDWindow::SetSize(size);
}

void CHUDLabel::SetFontStyle(const CHUDFontStyle* style) {
    if (style == fontStyle_) return;
    CHUDWindow::SetFontStyle(style);
    const CHUDString text = GetCaption();
    const std::uint32_t format = block_ ? format_ : kDefaultFormat;
    if (block_) CHUDManager_Instance().ReleaseTextBlock(block_);
    block_ = nullptr;
    MakeBlock(text, format);
}

void CHUDLabel::SetCaption(const CHUDString& text) {
    if (block_) block_->SetText(text.c_str());
}

void CHUDLabel::SetCaptionUTF8(const char* text) {
    std::wstring wide;
    if (text && *text) CHUDManager::Utf8ToWide(text, wide);
    SetCaption(wide);
}

const CHUDString& CHUDLabel::GetCaption() const {
    static const CHUDString kEmpty;
    return block_ ? block_->GetText() : kEmpty;
}

void CHUDLabel::SetTextFormat(std::uint32_t flags) {
    format_ = flags;
}

std::uint32_t CHUDLabel::GetTextFormat() const {
    return format_;
}

void CHUDLabel::GetTextSize(HUD_SIZE& size) const {
    size = HUD_SIZE();
}

void CHUDLabel::OnLeftButtonUp(CHUDMouseMsg& msg) {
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
    const HUD_RECT rect = GetScreenRect();
    if (block_) block_->Draw(rect.pos + clientOffset_, context.clip);
    OnHoverUpdate(HUDGetCursorPos());
}
