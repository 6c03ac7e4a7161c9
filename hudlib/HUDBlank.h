// A window that draws nothing but still takes part in input (hit tests, events, tooltips).
#pragma once

#include "hudlib/HUDWindow.h"

class CHUDBlank : public CHUDWindow {
public:
    static constexpr int kTypeId = 2;

    CHUDBlank(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDBlank() override;

    // Draws nothing of its own; a hovered blank still shows its tooltip.
    void Draw(const CHUDDrawContext& context) override;
};
