/*
 * Lays a text out on a split-style background and draws the pair at the position the base class
 * worked out. SetText has to succeed first: it creates the text block on first use, fits the
 * background around the text and sets the valid flag that ShowAt tests. Draw relies on the text
 * rectangle stored there. The destructor releases the text block, while GiveBack returns the whole
 * tooltip.
 */
#include "hudlib/HUDTips.h"

#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextBlock.h"

CHUDTips::CHUDTips() {
    const CHUDRes& res = CHUDRes_Instance();
    colorStyle_ = res.GetColorStyle(10000);
    splitStyle_ = res.GetSplitStyle(kSplitStyleId);
    fontStyle_ = res.GetFontStyle(10000);
    background_.SetStyle(splitStyle_);
}

CHUDTips::~CHUDTips() {
    if (textBlock_) CHUDManager_Instance().ReleaseTextBlock(textBlock_);
    textBlock_ = nullptr;
}

int CHUDTips::SetText(const std::wstring& text) {
    if (!textBlock_) {
        textBlock_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
        if (textBlock_ && fontStyle_) textBlock_->SetFont(*fontStyle_);
    }
    if (!textBlock_) {
        valid_ = 0;
        return 0;
    }
    textBlock_->SetFormat(kTextFormat);
    textBlock_->SetText(text);
    const HUD_SIZE textSize = textBlock_->GetTextSize();
    const HUD_SIZE border = background_.GetBorderSize();
    // A 100x20 text with a 16x12 border gives a 116x32 tip. The background needs that size before
    // its middle piece is read as the text area.
    size_ = HUD_SIZE(textSize.width + border.width, textSize.height + border.height);
    background_.SetSize(size_);
    textRect_ = background_.GetPieceRect(1, 1);
    textBlock_->SetSize(textRect_.size);
    valid_ = 1;
    return 1;
}

const std::wstring& CHUDTips::GetText() const {
    static const std::wstring kEmpty;
    return textBlock_ ? textBlock_->GetText() : kEmpty;
}

int CHUDTips::Draw(const HUD_POSITION& pos) {
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    // Read before it is overwritten, so that the old depth can be handed to RestoreTooltipDepth at
    // the end.
    const float saved = renderer.GetDepth();
    renderer.SetDepth(kDepth);
    renderer.LockDepth();
    const HUD_RECT screen = CHUDManager_Instance().GetScreenRect();
    background_.Draw(pos, screen);
    if (textBlock_) {
        if (colorStyle_) textBlock_->SetColor(colorStyle_->colors[0][0]);
        textBlock_->Draw(pos + textRect_.pos, screen);
    }
    RestoreTooltipDepth(saved);
    return 1;
}

void CHUDTips::GiveBack() {
    CHUDManager_Instance().ReleaseTipText(this);
}
