// A countdown in rich text (type 7): a format text with one "%s" where the remaining time goes, shown in a
// text block that follows the engine clock at every draw; at zero it shows the timeout text.
#pragma once

#include "game/richtext/RichElement.h"

class CHUDTextBlock;
struct CHUDFontStyle;

class HUDRichLabelTimer : public RichElement {
public:
    ~HUDRichLabelTimer() override;
    void Init(RichParagraph* paragraph, int seconds, const CHUDFontStyle* font, const std::wstring& format,
              const std::wstring& timeoutText);
    void SetColor(std::uint32_t color);
    void SetTimerId(int id) { timerId_ = id; }
    int GetTimerId() const { return timerId_; }
    void SetPrecision(int precision) { precision_ = precision; }
    int GetPrecision() const { return precision_; }
    void SetFormat(std::uint32_t flags);
    // Seconds at creation minus the whole seconds of engine time passed since: it counts down as the HUD's
    // timer labels do, showing the given figure for the first second and the timeout text once it is spent.
    int GetRemaining() const;
    // The text for a remaining time: the format with the duration, or the timeout text below 1 second.
    std::wstring TextFor(int remaining) const;
    const std::wstring& GetShownText() const;

    std::wstring GetText() const override { return shown_; }
    int GetLength() const override { return length_; }
    std::string GetMarkup() const override { return std::string(); }
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip) override;
    void SetAlpha(int alpha) override;

private:
    CHUDTextBlock* block_ = nullptr;
    std::wstring format_;
    std::wstring timeout_;
    int seconds_ = 0;
    float start_ = 0.0f;
    int lastShown_ = -1;
    int length_ = 0;
    std::wstring shown_;
    int timerId_ = -1;
    int precision_ = 2;
};
