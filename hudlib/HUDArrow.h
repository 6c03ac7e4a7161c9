// An arrow from one window to another inside the same parent: at most one horizontal and one vertical
// line piece, one corner piece and one arrowhead, from the HUD resource set's styles.
#pragma once

#include <cstdint>

#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDWindow.h"

class CHUDArrow : public CHUDWindow {
public:
    static constexpr int kTypeId = 0;
    // Pieces, by bit.
    static constexpr int kHeadUp = 0x1, kHeadDown = 0x2, kHeadLeft = 0x4, kHeadRight = 0x8;
    static constexpr int kCornerUpLeft = 0x10, kCornerUpRight = 0x20, kCornerDownLeft = 0x40, kCornerDownRight = 0x80;
    static constexpr int kLineH = 0x100, kLineV = 0x200;

    CHUDArrow(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDArrow() override;

    void Draw(const CHUDDrawContext& context) override;

    // Lays out the path between the two windows; answers whether any piece is shown.
    int Connect(CHUDWindow* from, CHUDWindow* to);
    // Chooses the pieces for a path from `start` to `end` (parent coordinates) and takes its bounds.
    void LayOut(const HUD_POSITION& start, const HUD_POSITION& end);

    int GetPieces() const { return pieces_; }
    // Positions relative to the arrow: image piece k (bit 1 << k), and the two lines (0 horizontal).
    const HUD_POSITION& GetImagePos(int k) const { return imagePos_[k]; }
    const HUD_RECT& GetLineRect(int k) const { return lineRect_[k]; }

private:
    HUD_SIZE ImageSize(int k) const { return images_[k].GetSize(); }

    std::int32_t pieces_ = 0;
    HUD_POSITION imagePos_[8];
    CHUDImageRender images_[8];
    HUD_RECT lineRect_[2];
    CHUDSplitRender lines_[2];
};
