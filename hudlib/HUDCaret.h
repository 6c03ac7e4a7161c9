// The blinking text caret of the edit boxes: a filled rectangle at a position relative to the text
// origin. Every move or show restarts the blink with the caret visible.
#pragma once

#include <cstdint>

#include "hudlib/HUDGeometry.h"

class CHUDWindow;

class CHUDCaret {
public:
    static constexpr float kBlinkInterval = 0.5f; // seconds

    // The window that draws the caret: a move or show marks it (and its dialog) changed, not every dialog.
    void SetOwner(const CHUDWindow* owner) { owner_ = owner; }

    void SetPos(const HUD_POSITION& pos);
    const HUD_POSITION& GetPos() const { return pos_; }
    void SetSize(const HUD_SIZE& size) { size_ = size; }
    const HUD_SIZE& GetSize() const { return size_; }
    void SetColor(std::uint32_t argb) { colour_ = argb; }
    std::uint32_t GetColor() const { return colour_; }
    void Show(int flag);
    bool IsShown() const { return shown_ != 0; }
    bool IsBlinkOn() const { return blinkOn_ != 0; }
    // Restarts the blink with the caret visible.
    void RestartBlink();

    // Nothing unless shown; while the blink is on, the caret's rectangle at origin + position, cut to
    // `clip`, is filled; then the blink flips when its interval has passed.
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip);

private:
    HUD_POSITION pos_;
    HUD_SIZE size_;
    HUD_RECT fill_; // the rectangle last drawn
    std::uint32_t colour_ = 0xFF000000;
    std::int32_t shown_ = 0;
    std::int32_t blinkOn_ = 1;
    float lastToggle_ = 0.0f;
    const CHUDWindow* owner_ = nullptr;
};
