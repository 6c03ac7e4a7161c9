// A button that can be dragged and reports the distance from the press point (event 6), so that its
// dialog can resize itself. A press that was dragged never counts as a click.
#pragma once

#include <cstdint>

#include "hudlib/HUDButton.h"

class CHUDResizeButton : public CHUDButton {
public:
    static constexpr int kTypeId = 32;

    CHUDResizeButton(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDResizeButton() override;

    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;

    // Event 6 with the distance: the native handler, then a script handler (whose answer is returned);
    // 0 without a handler or with a native one only.
    int FireResize(const HUD_POSITION& distance);
    bool IsDragging() const { return dragging_ != 0; }

private:
    std::uint8_t dragging_ = 0;
    std::uint8_t clickPending_ = 0;
    HUD_POSITION dragStart_;
};
