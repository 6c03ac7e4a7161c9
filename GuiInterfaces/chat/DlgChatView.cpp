/*
 * Keeps a chat view's size between two limits: SetWidth and SetRect go through Clamp, while
 * ShrinkFromTop applies just the smallest height.
 */
#include "GuiInterfaces/chat/DlgChatView.h"

#include <algorithm>

DlgChatView::DlgChatView() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

void DlgChatView::SetLimits(const HUD_SIZE& minimum, const HUD_SIZE& maximum) {
    min_ = minimum;
    // Raised to at least the minimum on both axes, because std::clamp in Clamp is undefined when
    // its lower bound exceeds the upper one.
    max_ = HUD_SIZE(std::max(minimum.width, maximum.width), std::max(minimum.height, maximum.height));
}

HUD_SIZE DlgChatView::Clamp(HUD_SIZE size) const {
    size.width = std::clamp(size.width, min_.width, max_.width);
    size.height = std::clamp(size.height, min_.height, max_.height);
    return size;
}

void DlgChatView::SetWidth(int width) {
    SetSize(Clamp(HUD_SIZE(width, GetRect().size.height)));
}

void DlgChatView::SetRect(const HUD_RECT& rect) {
    SetPos(rect.pos);
    SetSize(Clamp(rect.size));
}

void DlgChatView::ShrinkFromTop(int amount) {
    if (amount <= 0) return;
    const HUD_RECT rect = GetRect();
    const int height = std::max(min_.height, rect.size.height - amount);
    // Moves the top edge down by the height really lost: y 100, height 300 and amount 50 give y
    // 150, height 250.
    SetPos(HUD_POSITION(rect.pos.x, rect.pos.y + rect.size.height - height));
    SetSize(HUD_SIZE(rect.size.width, height));
}
