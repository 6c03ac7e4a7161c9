// Draws a split style as a nine-piece frame stretched to a size, in one of the seven drawing states:
// corners keep their size, edges keep their thickness and stretch along, the centre fills the rest.
// Dialogs, panels, buttons and most controls draw their background with it.
#pragma once

#include <cstdint>

#include "hudlib/CHUDSplitStyle.h"
#include "hudlib/CHUDStylePiece.h"
#include "hudlib/HUDGeometry.h"
#include "hudlib/HUDRenderer.h"

class CHUDSplitRender {
public:
    // The default split style (10000), state 0.
    CHUDSplitRender();

    void SetSize(const HUD_SIZE& size);
    const HUD_SIZE& GetSize() const { return size_; }
    void SetStyle(const CHUDSplitStyle* style);
    const CHUDSplitStyle* GetStyle() const { return style_; }
    // 0 to 6 ("Normal" ... "Cooling").
    void SetState(int state);
    int GetState() const { return state_; }
    // Modulation colour of all nine quads.
    void SetColor(std::uint32_t argb) { colour_ = argb; }
    std::uint32_t GetColor() const { return colour_; }

    // The fitted rectangle of a piece (row and column 0 to 2) relative to the frame's top-left corner;
    // row 0, column 1 is a dialog's caption band. Empty outside the grid.
    HUD_RECT GetPieceRect(int row, int column);
    // (left + right widths of the middle row, top-middle + bottom-middle heights), fitted.
    HUD_SIZE GetBorderSize();
    // The smallest size the "Normal" frame fits, unscaled; (0, 0) without a style.
    HUD_SIZE GetMinSize() const;
    // Whether the frame fits the size (after a pending fit).
    bool IsValid();

    // The nine quads at origin, clipped to `clip`; 0 when the frame does not fit the size.
    int Draw(const HUD_POSITION& origin, const HUD_RECT& clip);

private:
    void Fit();
    // The nine clipped quads at origin, kept until the fit, the origin, the clip or the colour changes.
    void MakeQuads(const HUD_POSITION& origin, const HUD_RECT& clip);

    std::int32_t layoutNeeded_ = 1;
    std::int32_t valid_ = 1;
    HUD_SIZE size_;
    std::uint32_t colour_ = 0xFFFFFFFF;
    const CHUDSplitStyle* style_ = nullptr;
    CHUDStylePiece pieces_[CHUDSplitStyle::kPieces];
    std::int32_t state_ = 0;
    // The area every piece's edges lie in, relative to the frame's top-left corner (set by a valid fit).
    std::int64_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    bool keptValid_ = false;
    HUD_POSITION keptOrigin_;
    HUD_RECT keptClip_;
    std::uint32_t keptColour_ = 0;
    HUDTexQuad kept_[CHUDSplitStyle::kPieces];
};
