// A window that draws its split style as a frame, in the state of the mouse, then its sprite.
#pragma once

#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDWindow.h"

class CHUDFrame : public CHUDWindow {
public:
    static constexpr int kTypeId = 11;

    CHUDFrame(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDFrame() override;

    void Draw(const CHUDDrawContext& context) override;
    // The frame's colour keeps its RGB and takes the alpha byte.
    void SetAlpha(int alpha) override;
    const CHUDSplitRender& GetRender() const { return frameRender_; }

private:
    CHUDSplitRender frameRender_;
};
