/*
 * Keeps timed message lines and draws them as a column, reusing one text block for each line in
 * turn. AddMessage stamps a line with the manager's clock; Draw has FadeLines dim or drop lines by
 * age before it draws the rest downwards. Resume moves the stamps forward by the time since Pause.
 */
#include "hudlib/HUDRoller.h"

#include "hudlib/CHUDColorStyle.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTextBlock.h"

CHUDRoller::CHUDRoller(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(kTypeId, parent, id, rect) {
    // The style is unchanged here, but there is no text block yet, so SetFontStyle doesn't return
    // early and creates it.
    SetFontStyle(fontStyle_);
}

CHUDRoller::~CHUDRoller() {
    if (textBlock_) CHUDManager_Instance().ReleaseTextBlock(textBlock_);
}

void CHUDRoller::SetFontStyle(const CHUDFontStyle* style) {
    MarkDrawChanged();
    if (style == fontStyle_ && textBlock_) return;
    CHUDManager& manager = CHUDManager_Instance();
    CHUDTextBlock* block = manager.CreateTextBlock(__FILE__, __LINE__);
    if (block) {
        if (style) block->SetFont(*style);
        // The text must be taken over before the old block is released below.
        if (textBlock_) block->SetText(textBlock_->GetText());
    }
    if (textBlock_) manager.ReleaseTextBlock(textBlock_);
    textBlock_ = block;
    CHUDWindow::SetFontStyle(style);
}

void CHUDRoller::SetMaxMessage(int count) {
    MarkDrawChanged();
    // Lines already held stay for now. Lowering the limit to 2 with 5 lines makes the next
    // AddMessage drop 4 and append 1.
    if (count >= 1) lineLimit_ = count;
}

void CHUDRoller::SetFixedMessage(const std::wstring& text, std::uint32_t colour) {
    MarkDrawChanged();
    fixedText_ = text;
    fixedColour_ = colour;
}

void CHUDRoller::AddMessage(const std::wstring& text, std::uint32_t colour) {
    MarkDrawChanged();
    while (!lines_.empty() && static_cast<int>(lines_.size()) >= lineLimit_) lines_.erase(lines_.begin());
    lines_.push_back(Line{text, colour, CHUDManager_Instance().GetTime()});
}

void CHUDRoller::Pause() {
    MarkDrawChanged();
    pauseStart_ = CHUDManager_Instance().GetTime();
}

void CHUDRoller::Resume() {
    MarkDrawChanged();
    if (pauseStart_ <= 0) return;
    const float paused = CHUDManager_Instance().GetTime() - pauseStart_;
    // Keeps the age a line had at the pause: added at 10, paused at 12, resumed at 20, it becomes
    // 18 and its age is 2 again.
    for (Line& line : lines_) line.added += paused;
    // Makes a second Resume without a new Pause do nothing.
    pauseStart_ = -1;
}

void CHUDRoller::FadeLines() {
    const float now = CHUDManager_Instance().GetTime();
    for (auto it = lines_.begin(); it != lines_.end();) {
        const float age = now - it->added;
        if (age < existTime_) {
            ++it;
            continue;
        }
        const float remaining = fadeTime_ - (age - existTime_);
        // With a fade time of 0 this is true for every line that gets here, so the division below
        // never has a zero divisor.
        if (remaining <= 0) {
            it = lines_.erase(it);
            continue;
        }
        // With an exist time of 3, a fade time of 2 and an age of 4, remaining is 1 and alpha is 1
        // / 2 * 255, cut to 127.
        const auto alpha = static_cast<std::uint32_t>(remaining / fadeTime_ * 255);
        it->colour = (it->colour & 0x00FFFFFF) | (alpha << 24);
        ++it;
    }
}

void CHUDRoller::Draw(const CHUDDrawContext& context) {
    if (!visible_ || !textBlock_) return;
    const HUD_POSITION at = GetScreenPos();
    const std::uint32_t shadowBase = colorStyle_ ? colorStyle_->colors[0][0] : 0xFF000000;
    if (!fixedText_.empty()) {
        textBlock_->SetText(fixedText_);
        textBlock_->SetColor(fixedColour_);
        const HUD_SIZE size = textBlock_->GetTextSize();
        textBlock_->Draw(HUD_POSITION(context.clip.pos.x + (context.clip.size.width - size.width) / 2, at.y),
                         context.clip);
        return;
    }
    FadeLines();
    // Asked after FadeLines, so once the last line has expired no further redraw is requested.
    if (!lines_.empty()) HUDRedrawBy(CHUDManager_Instance().GetTime()); // lines age and fade
    int y = at.y;
    for (const Line& line : lines_) {
        textBlock_->SetText(line.text);
        textBlock_->SetColor(line.colour);
        // Colour comes from shadowBase, and the alpha bits are those set in both: 0xFF000000 with
        // a line alpha of 0x7F gives 0x7F000000, so the shadow fades with its line.
        textBlock_->SetShadowColor(shadowBase & (line.colour | 0x00FFFFFF));
        const HUD_SIZE size = textBlock_->GetTextSize();
        const int x = centred_ ? context.clip.pos.x + (context.clip.size.width - size.width) / 2 : at.x;
        textBlock_->Draw(HUD_POSITION(x, y), context.clip);
        y += size.height;
    }
}
