/*
 * Draws a frame from nine textured pieces: the corners keep their scaled size, while the edges and
 * the centre are stretched to fill what is left. The setters only mark the layout as stale, and
 * Fit works it out at the next draw or layout query, so several changes cost one layout. Draw also
 * keeps its finished quads and builds them again only after a new layout or when the origin, clip
 * or colour differs.
 */
#include "hudlib/HUDSplitRender.h"

#include <algorithm>

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"

namespace {

// Piece indexes, row by row.
enum { kTL, kT, kTR, kL, kC, kR, kBL, kB, kBR };

} // namespace

CHUDSplitRender::CHUDSplitRender() : style_(CHUDRes_Instance().GetSplitStyle(kHUDDefaultStyleId)) {}

void CHUDSplitRender::SetSize(const HUD_SIZE& size) {
    // An unchanged value keeps both the layout and the quads built from it.
    if (size == size_) return;
    size_ = size;
    layoutNeeded_ = 1;
}

void CHUDSplitRender::SetStyle(const CHUDSplitStyle* style) {
    if (style == style_) return;
    style_ = style;
    layoutNeeded_ = 1;
}

void CHUDSplitRender::SetState(int state) {
    if (state == state_) return;
    state_ = state;
    layoutNeeded_ = 1;
}

void CHUDSplitRender::Fit() {
    layoutNeeded_ = 0;
    // The kept quads come from the old layout, so they must go even if Draw is next called with
    // the same origin and clip.
    keptValid_ = false;
    if (!style_ || state_ < 0 || state_ >= kHUDStateCount) {
        valid_ = 0;
        return;
    }
    const CHUDManager& manager = CHUDManager_Instance();
    CHUDStylePiece* p = pieces_;
    int rowY = 0;
    for (int row = 0; row < 3; ++row) {
        int x = 0;
        for (int column = 0; column < 3; ++column) {
            CHUDStylePiece& piece = p[row * 3 + column];
            // A copy is scaled, since the style itself is held by pointer and must keep its own
            // sizes.
            piece = style_->states[state_][row * 3 + column];
            piece.width = manager.ScaleValue(piece.width);
            piece.height = manager.ScaleValue(piece.height);
            piece.x = x;
            piece.y = rowY;
            x += piece.width;
        }
        rowY += p[row * 3].height;
    }

    const int w = size_.width;
    const int h = size_.height;
    valid_ = 1;
    // Only the left and right pieces of a row must fit. An exact fit is valid and leaves a middle
    // piece of width 0; a frame that is too small keeps the unstretched layout above but is not
    // drawn.
    for (int row = 0; row < 3; ++row) {
        if (w < p[row * 3].width + p[row * 3 + 2].width) valid_ = 0;
    }
    if (h < p[kTL].height + p[kBL].height) valid_ = 0;
    if (!valid_) return;

    // The height left for the middle row, reckoned from the left corners: a frame 100 high with
    // corners of 20 and 30 has a band of 50, and its bottom left corner starts at 70. Each column
    // sets its own middle and bottom pieces by the height of its own top piece, so the rows line
    // up when the pieces of a row are equally high.
    const int band = h - p[kTL].height - p[kBL].height;
    p[kTL].x = 0;
    p[kTL].y = 0;
    p[kT].x = p[kTL].width;
    p[kT].y = 0;
    p[kT].width = w - p[kTL].width - p[kTR].width;
    p[kTR].x = w - p[kTR].width;
    p[kTR].y = 0;

    p[kL].x = 0;
    p[kL].y = p[kTL].height;
    p[kL].height = band;
    p[kC].x = p[kL].width;
    p[kC].y = p[kT].height;
    p[kC].width = w - p[kL].width - p[kR].width;
    p[kC].height = band;
    p[kR].x = w - p[kR].width;
    p[kR].y = p[kTR].height;
    p[kR].height = band;

    p[kBL].x = 0;
    p[kBL].y = p[kTL].height + band;
    p[kB].x = p[kBL].width;
    p[kB].y = p[kT].height + band;
    p[kB].width = w - p[kBL].width - p[kBR].width;
    p[kBR].x = w - p[kBR].width;
    p[kBR].y = p[kTR].height + band;

    // The box around all pieces and the frame's origin, which lets MakeQuads test one rectangle
    // instead of nine. A piece that reaches past the frame's size is covered too.
    left_ = top_ = right_ = bottom_ = 0;
    for (int i = 0; i < CHUDSplitStyle::kPieces; ++i) {
        const std::int64_t x0 = p[i].x, x1 = x0 + p[i].width, y0 = p[i].y, y1 = y0 + p[i].height;
        left_ = std::min({left_, x0, x1});
        right_ = std::max({right_, x0, x1});
        top_ = std::min({top_, y0, y1});
        bottom_ = std::max({bottom_, y0, y1});
    }
}

bool CHUDSplitRender::IsValid() {
    if (layoutNeeded_) Fit();
    return valid_ != 0;
}

HUD_RECT CHUDSplitRender::GetPieceRect(int row, int column) {
    if (layoutNeeded_) Fit();
    if (row < 0 || row > 2 || column < 0 || column > 2) return HUD_RECT();
    const CHUDStylePiece& piece = pieces_[row * 3 + column];
    return HUD_RECT(piece.x, piece.y, piece.width, piece.height);
}

HUD_SIZE CHUDSplitRender::GetBorderSize() {
    if (layoutNeeded_) Fit();
    // Usable even when the frame is too small to draw, because Fit fills in the scaled sizes
    // before it checks them.
    return HUD_SIZE(pieces_[kL].width + pieces_[kR].width, pieces_[kT].height + pieces_[kB].height);
}

// Taken straight from the style's normal state, unscaled and whatever state is set, so it needs no
// layout. The widest row decides: corner pairs of 20 + 20 and 24 + 20 around sides of 16 + 16 give
// 44.
HUD_SIZE CHUDSplitRender::GetMinSize() const {
    if (!style_) return HUD_SIZE();
    const CHUDStylePiece* n = style_->states[kHUDStateNormal];
    const int width = std::max({n[kTL].width + n[kTR].width, n[kL].width + n[kR].width, n[kBL].width + n[kBR].width});
    return HUD_SIZE(width, n[kTL].height + n[kBL].height);
}

int CHUDSplitRender::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    if (layoutNeeded_) Fit();
    if (!valid_) return 0;
    if (!keptValid_ || !(origin == keptOrigin_) || !(clip == keptClip_) || colour_ != keptColour_)
        MakeQuads(origin, clip);
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    // One texture serves the whole batch, so the nine pieces of a state have to share the top left
    // one's.
    renderer.SetTexture(pieces_[kTL].texture);
    renderer.DrawQuads(kept_, CHUDSplitStyle::kPieces);
    return 1;
}

void CHUDSplitRender::MakeQuads(const HUD_POSITION& origin, const HUD_RECT& clip) {
    // The inputs are stored with the quads because Draw compares them to decide whether the quads
    // still hold.
    keptValid_ = true;
    keptOrigin_ = origin;
    keptClip_ = clip;
    keptColour_ = colour_;
    // A frame inside its clip rectangle keeps every piece as it is; one the clip's edge cuts is clipped piece
    // by piece.
    const bool inside = CHUDRenderer::LiesInside(origin.x + left_, origin.y + top_, origin.x + right_,
                                                 origin.y + bottom_, clip);
    for (int i = 0; i < CHUDSplitStyle::kPieces; ++i) {
        const CHUDStylePiece& piece = pieces_[i];
        HUDTexQuad quad;
        quad.x = origin.x + piece.x;
        quad.y = origin.y + piece.y;
        quad.width = piece.width;
        quad.height = piece.height;
        quad.u = piece.u;
        quad.v = piece.v;
        quad.du = piece.du;
        quad.dv = piece.dv;
        quad.colour = colour_;
        // The common case skips the clipping of each piece. Both branches fill `kept_[i]`, so the
        // list keeps its fixed length for DrawQuads.
        if (inside) {
            CHUDRenderer::UnclippedQuad(quad);
            kept_[i] = quad;
        } else {
            // A piece clipped away stays in the list and draws nothing.
            CHUDRenderer::ClipQuadTo(HUD_RECT(quad.x, quad.y, quad.width, quad.height), clip, quad, kept_[i]);
        }
    }
}
