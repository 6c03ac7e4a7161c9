// A column of message lines that stay for a while and then fade out (floating notices). While a fixed
// text is set, only that text is drawn, and the lines neither fade nor expire.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDWindow.h"

class CHUDTextBlock;

class CHUDRoller : public CHUDWindow {
public:
    static constexpr int kTypeId = 33;

    struct Line {
        std::wstring text;
        std::uint32_t colour = 0xFFFFFFFF;
        float added = 0; // seconds of the HUD manager's clock
    };

    CHUDRoller(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDRoller() override;

    void SetFontStyle(const CHUDFontStyle* style) override;
    void Draw(const CHUDDrawContext& context) override;

    // Drops the oldest line when the limit is reached.
    void AddMessage(const std::wstring& text, std::uint32_t colour);
    void Clear() { lines_.clear(); }
    void Pause();
    void Resume();
    void SetExistTime(int ms) { Change(existTime_, ms * 0.001f); }
    void SetFadeTime(int ms) { Change(fadeTime_, ms * 0.001f); }
    // Limits below 1 are ignored.
    void SetMaxMessage(int count);
    int GetMaxMessage() const { return lineLimit_; }
    void SetFixedMessage(const std::wstring& text, std::uint32_t colour);
    const std::wstring& GetFixedMessage() const { return fixedText_; }
    std::uint32_t GetFixedColour() const { return fixedColour_; }
    void SetCentred(int flag) { Change(centred_, flag ? 1 : 0); }
    const std::vector<Line>& GetLines() const { return lines_; }
    // Ages the lines at the current time: old ones fade, expired ones go (part of drawing the lines).
    void FadeLines();

private:
    float existTime_ = 0;
    float fadeTime_ = 0;
    float pauseStart_ = 0;
    std::int32_t lineLimit_ = 1;
    std::wstring fixedText_;
    std::uint32_t fixedColour_ = 0xFFFFFFFF;
    std::vector<Line> lines_;
    CHUDSplitRender background_;
    CHUDTextBlock* textBlock_ = nullptr;
    std::uint8_t centred_ = 1;
};
