/*
 * Scrolls one text block by moving the client offset with the HUD time passed since startTime_.
 * Each Draw paints at the offset the previous one left, then works out the next, and starts over
 * once the text has passed the left edge.
 */
#include "hudlib/HUDTicker.h"

#include "hudlib/CHUDColorStyle.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextBlock.h"

CHUDTicker::CHUDTicker(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(kTypeId, parent, id, rect) {}

CHUDTicker::~CHUDTicker() {
    if (text_) CHUDManager_Instance().ReleaseTextBlock(text_);
}

void CHUDTicker::SetText(const std::wstring& text) {
    MarkDrawChanged();
    CHUDManager& manager = CHUDManager_Instance();
    if (text_) manager.ReleaseTextBlock(text_);
    text_ = manager.CreateTextBlock(__FILE__, __LINE__);
    if (!text_) return;
    // Set before GetTextSize below makes the glyphs, since glyphs keep the style they were created
    // with.
    if (fontStyle_) text_->SetFont(*fontStyle_);
    startTime_ = manager.GetTime();
    text_->SetFormat(8);
    text_->SetText(text);
    text_->SetSize(text_->GetTextSize());
}

const std::wstring& CHUDTicker::GetText() const {
    static const std::wstring kEmpty;
    return text_ ? text_->GetText() : kEmpty;
}

void CHUDTicker::Draw(const CHUDDrawContext& context) {
    if (!visible_ || !text_) return;
    HUD_RECT clip;
    const HUD_RECT rect = GetScreenRect();
    if (CHUDRenderer::IntersectRect(rect, context.clip, clip)) {
        if (colorStyle_) text_->SetColor(colorStyle_->colors[0][0]);
        text_->Draw(rect.pos + clientOffset_, clip);
    }
    const float now = CHUDManager_Instance().GetTime();
    // In a window 200 wide at speed 40, x is 120 after two seconds; a text 100 wide restarts just
    // after 7.5 seconds, when x drops below -100.
    int x = rect_.size.width - static_cast<int>((now - startTime_) * speed_);
    if (text_->GetTextSize().width + x < 0) {
        x = rect_.size.width;
        startTime_ = now;
        ++loops_;
        CHUDEventArgs args(this, id_, HUDEvent::TickerRestart);
        // The handler may destroy this ticker, so the token is checked before any member is
        // touched again.
        std::weak_ptr<const char> alive = GetLifeToken();
        FireNativeEvent(HUDEvent::TickerRestart, args);
        if (alive.expired()) return;
    }
    SetClientOffset(HUD_POSITION(x, 0));
    HUDRedrawBy(now); // it moves on in every frame
}
