#include "game/richtext/HUDRichLabelTimer.h"

#include <algorithm>
#include <cmath>

#include "hudlib/CHUDFontStyle.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDrawnChangeScope.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextBlock.h"
#include "services/text/FormatText.h"

HUDRichLabelTimer::~HUDRichLabelTimer() {
    if (block_) CHUDManager_Instance().ReleaseTextBlock(block_);
}

void HUDRichLabelTimer::Init(RichParagraph* paragraph, int seconds, const CHUDFontStyle* font,
                             const std::wstring& format, const std::wstring& timeoutText) {
    typeId_ = kTimer;
    paragraph_ = paragraph;
    seconds_ = seconds;
    format_ = format;
    timeout_ = timeoutText;
    start_ = CHUDManager_Instance().GetTime();
    lastShown_ = -1;
    timerId_ = -1;
    precision_ = 2;
    shown_ = TextFor(GetRemaining());
    length_ = TextLength(shown_);
    size_ = HUD_SIZE();
    if (!block_) block_ = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
    if (!block_) return;
    if (font) block_->SetFont(*font);
    // The box holds both texts the timer shows, the count and the timeout text: measured on the count
    // alone (an empty one shows nothing while it runs) the timeout text would have no room once it is due.
    block_->SetText(timeout_);
    const HUD_SIZE timeoutSize = block_->GetTextSize();
    block_->SetText(shown_);
    size_ = block_->GetTextSize();
    size_.width = std::max(size_.width, timeoutSize.width);
    size_.height = std::max(size_.height, timeoutSize.height);
    block_->SetSize(size_);
}

std::wstring HUDRichLabelTimer::TextFor(int remaining) const {
    if (remaining < 1) return timeout_;
    std::wstring out;
    FormatTextW(out, format_, FormatDurationLargest(remaining, precision_));
    return out;
}

const std::wstring& HUDRichLabelTimer::GetShownText() const {
    return shown_;
}

void HUDRichLabelTimer::SetColor(std::uint32_t color) {
    if (block_) block_->SetColor(color);
}

void HUDRichLabelTimer::SetFormat(std::uint32_t flags) {
    if (block_) block_->SetFormat(flags);
}

int HUDRichLabelTimer::GetRemaining() const {
    const double passed = std::floor(static_cast<double>(CHUDManager_Instance().GetTime()) - start_);
    const double remaining = static_cast<double>(seconds_) - passed;
    if (!(remaining > -2147483648.0)) return -2147483647 - 1;
    if (remaining >= 2147483647.0) return 2147483647;
    return static_cast<int>(remaining);
}

void HUDRichLabelTimer::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    const int remaining = GetRemaining();
    if (remaining < 1) {
        shown_ = timeout_;
    } else {
        if (remaining != lastShown_) shown_ = TextFor(remaining);
        // The count shows whole seconds: the frame is walked again when the next one starts.
        HUDRedrawBy(static_cast<float>(static_cast<double>(start_) + seconds_ - remaining + 1));
    }
    lastShown_ = remaining;
    if (!block_) return;
    // The new text and its layout (made by the draw) are drawn right here, in this walk.
    HUDDrawnChangeScope drawnHere;
    block_->SetText(shown_);
    block_->Draw(origin + pos_, clip);
}

void HUDRichLabelTimer::SetAlpha(int alpha) {
    if (block_) block_->SetColor((block_->GetColor() & 0x00FFFFFF) | (static_cast<std::uint32_t>(alpha & 0xFF) << 24));
}
