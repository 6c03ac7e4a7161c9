/*
 * Draws an icon and a text inside one window and shows a separate tooltip for each. Draw works out
 * where both go for the current layout and keeps their screen rectangles. OnMouseMove tests the
 * cursor against those kept rectangles, so tooltip hits follow the last draw, not a layout changed
 * since. It switches each tooltip's mode, and the next Draw paints the tooltips whose mode is on.
 */
#include "hudlib/HUDBitLabel.h"

#include <algorithm>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDTipItem.h"

CHUDBitLabel::CHUDBitLabel(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(kTypeId, parent, id, rect) {
    imageRender_.SetImage(nullptr);
}

// The text block goes back to the manager that created it, while the tooltips only lose the
// reference held here.
CHUDBitLabel::~CHUDBitLabel() {
    if (text_) CHUDManager_Instance().ReleaseTextBlock(text_);
    Hold(imageTips_, nullptr);
    Hold(textTips_, nullptr);
}

// The new tooltip gains its reference before the old one loses its own, so setting the tooltip
// already held cannot drop its last reference in between. Either side may be null.
void CHUDBitLabel::Hold(CHUDTipItem*& slot, CHUDTipItem* tips) {
    if (tips) tips->AddRef();
    CHUDTipItem* old = slot;
    slot = tips;
    if (old) old->Release();
}

void CHUDBitLabel::SetImageTips(CHUDTipItem* tips) {
    MarkDrawChanged();
    Hold(imageTips_, tips);
}

void CHUDBitLabel::SetTextTips(CHUDTipItem* tips) {
    MarkDrawChanged();
    Hold(textTips_, tips);
}

void CHUDBitLabel::SetText(const std::wstring& text) {
    MarkDrawChanged();
    // The text block is made on the first text, and font and format are applied only then. If the
    // manager gives none, the label stays without text and the next call tries again.
    if (!text_) {
        text_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
        if (!text_) return;
        if (fontStyle_) text_->SetFont(*fontStyle_);
        text_->SetFormat(8);
    }
    text_->SetText(text);
    // The block is resized to its newly measured text, so this has to follow SetText.
    text_->SetSize(text_->GetTextSize());
}

void CHUDBitLabel::SetImage(const CHUDStylePiece* image) {
    MarkDrawChanged();
    // The piece is borrowed: the label keeps the pointer and never frees it.
    image_ = image;
    imageRender_.SetImage(image);
}

HUD_SIZE CHUDBitLabel::IconSize() const {
    return image_ ? imageRender_.GetSize() : HUD_SIZE();
}

HUD_SIZE CHUDBitLabel::TextSize() const {
    return text_ ? text_->GetTextSize() : HUD_SIZE();
}

HUD_SIZE CHUDBitLabel::FitSize() {
    const HUD_SIZE icon = IconSize();
    const HUD_SIZE text = TextSize();
    HUD_SIZE size;
    if (layout_ == kIconAbove || layout_ == kNoPlacement)
        size = HUD_SIZE(std::max(icon.width, text.width), icon.height + text.height);
    else if (layout_ == kIconLeft || layout_ == kIconRight)
        size = HUD_SIZE(icon.width + text.width, std::max(icon.height, text.height));
    SetSize(size);
    return size;
}

void CHUDBitLabel::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseMove(msg);
    // Origin plus point gives the screen position, the same space as the rectangles kept by Draw.
    const HUD_POSITION cursor = msg.origin + msg.point;
    auto track = [&cursor](CHUDTipItem* tips, const HUD_RECT& rect, HUD_POSITION& pos) {
        if (!tips) return;
        if (rect.Contains(cursor)) {
            tips->SetMode(1);
            tips->SetPosition(cursor);
            // Read back after SetPosition, because Draw paints the tooltip at this kept position.
            pos = tips->GetPos();
        } else {
            tips->SetMode(0);
        }
    };
    track(imageTips_, imageRect_, imageTipsPos_);
    track(textTips_, textRect_, textTipsPos_);
}

void CHUDBitLabel::OnMouseLeave() {
    CHUDWindow::OnMouseLeave();
    // Both are switched off here because OnMouseMove hides a tooltip only when a move arrives
    // outside its rectangle.
    if (imageTips_) imageTips_->SetMode(0);
    if (textTips_) textTips_->SetMode(0);
}

void CHUDBitLabel::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const HUD_RECT rect = GetScreenRect();
    const HUD_SIZE icon = IconSize();
    const HUD_SIZE text = TextSize();
    const int x = rect.pos.x, y = rect.pos.y, w = rect.size.width, h = rect.size.height, g = gap_;
    HUD_POSITION iconAt, textAt;
    switch (layout_) {
        case kIconRight:
            // Works from the right edge inward. With w 100, gap 4, icon width 16 and text width
            // 40, the icon starts at x + 80 and the text at x + 36, ending 4 short of the icon.
            iconAt = HUD_POSITION(x + w - icon.width - g, y + h / 2 - icon.height / 2);
            textAt = HUD_POSITION(x + w - 2 * g - icon.width - text.width, y + h / 2 - text.height / 2);
            break;
        case kIconAbove:
            iconAt = HUD_POSITION(x + w / 2 - icon.width / 2, y);
            textAt = HUD_POSITION(x + w / 2 - text.width / 2, y + g + icon.height);
            break;
        case kNoPlacement:
            break;
        // Takes the icon-left layout and values outside the enum. With gap 4 and icon width 16,
        // the icon starts at x + 4 and the text at x + 24.
        default:
            iconAt = HUD_POSITION(x + g, y + h / 2 - icon.height / 2);
            textAt = HUD_POSITION(x + icon.width + 2 * g, y + h / 2 - text.height / 2);
            break;
    }
    HUD_RECT clip;
    CHUDRenderer::IntersectRect(rect, context.clip, clip);
    imageRect_ = HUD_RECT(iconAt, icon);
    textRect_ = HUD_RECT(textAt, text);
    if (image_) imageRender_.Draw(iconAt, clip);
    if (text_) text_->Draw(textAt, clip);
    // Tooltips come last, over the icon and text, and are not given the clip rectangle.
    if (imageTips_ && imageTips_->GetMode() && imageTips_->IsValid()) imageTips_->Draw(imageTipsPos_);
    if (textTips_ && textTips_->GetMode() && textTips_->IsValid()) textTips_->Draw(textTipsPos_);
}
