// A chat view read from "DlgChat_Top.xml" or "DlgChat_Bottom.xml" on the world screen. Its size stays
// within the limits the chat manager gives it.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgChatView : public CHUDDialog {
public:
    DlgChatView();

    // The smallest and largest size (screen units).
    void SetLimits(const HUD_SIZE& minimum, const HUD_SIZE& maximum);
    const HUD_SIZE& GetMinSize() const { return min_; }
    const HUD_SIZE& GetMaxSize() const { return max_; }
    // The width, kept within the limits.
    void SetWidth(int width);
    // Position and size, the size kept within the limits.
    void SetRect(const HUD_RECT& rect);
    // Gives up `amount` of its height at its top edge (the bottom edge stays), not below the smallest
    // height.
    void ShrinkFromTop(int amount);

private:
    HUD_SIZE Clamp(HUD_SIZE size) const;

    HUD_SIZE min_;
    HUD_SIZE max_{0x7FFFFFFF, 0x7FFFFFFF};
};
