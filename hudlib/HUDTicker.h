// A single line of text that enters at the right edge and scrolls left, again and again; each restart
// fires event 125 to the native handler.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDWindow.h"

class CHUDTextBlock;

class CHUDTicker : public CHUDWindow {
public:
    static constexpr int kTypeId = 35;

    CHUDTicker(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDTicker() override;

    void Draw(const CHUDDrawContext& context) override;

    // A new text starts scrolling from the right edge now.
    void SetText(const std::wstring& text);
    const std::wstring& GetText() const;
    void SetSpeed(int pixelsPerSecond) { Change(speed_, pixelsPerSecond); }
    int GetSpeed() const { return speed_; }
    int GetLoops() const { return loops_; }

private:
    CHUDTextBlock* text_ = nullptr;
    float startTime_ = 0;
    std::int32_t speed_ = 40;
    std::int32_t loops_ = 0;
};
