/*
 * Turns one piece of a state set, a size and a colour into a single textured quad, in two cached
 * stages. Changing the size, state or image only raises quadNeeded_; the next draw or query then
 * rebuilds the basic quad and drops the clipped one. Draw clips again only when that happened or
 * when the origin, clip or colour differs from the last draw.
 */
#include "hudlib/HUDImageRender.h"

#include <algorithm>

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDStyleStates.h"

CHUDImageRender::CHUDImageRender() {
    if (const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(kHUDDefaultStyleId)) {
        image_ = style->items[0];
        size_ = GetScaledRectSize(image_[kHUDStateNormal]);
    }
}

void CHUDImageRender::SetSize(const HUD_SIZE& size) {
    if (size == size_) return;
    size_ = size;
    quadNeeded_ = 1;
}

void CHUDImageRender::SetMode(int state) {
    if (state == state_) return;
    state_ = state;
    quadNeeded_ = 1;
}

void CHUDImageRender::SetImage(const CHUDStylePiece* states) {
    if (states == image_) return;
    image_ = states;
    // The old piece belongs to the previous set. Forgetting it means that a state outside the
    // range draws no piece instead of one from that set.
    piece_ = nullptr;
    size_ = states ? GetScaledRectSize(states[kHUDStateNormal]) : HUD_SIZE();
    quadNeeded_ = 1;
}

void CHUDImageRender::UpdateQuad() {
    quadNeeded_ = 0;
    keptValid_ = false;
    if (image_ && state_ >= 0 && state_ < kHUDStateCount) piece_ = &image_[state_];
    if (piece_) {
        quad_.u = piece_->u;
        quad_.v = piece_->v;
        quad_.du = piece_->du;
        quad_.dv = piece_->dv;
    }
    quad_.width = size_.width;
    quad_.height = size_.height;
}

bool CHUDImageRender::GetClippedQuad(HUDTexQuad& out, const HUD_POSITION& origin, const HUD_RECT& clip) {
    if (quadNeeded_) UpdateQuad();
    HUDTexQuad quad = quad_;
    quad.x = origin.x;
    quad.y = origin.y;
    quad.width = size_.width;
    quad.height = size_.height;
    const HUD_RECT own(origin, size_);
    if (!clip_) return CHUDRenderer::ClipQuadTo(own, own, quad, out);
    // Clip once: an image inside its clip rectangle is drawn as it is.
    const std::int64_t x0 = origin.x, x1 = x0 + size_.width, y0 = origin.y, y1 = y0 + size_.height;
    // The edges are 64-bit, so origin plus size cannot overflow, and min and max put them in order
    // if a size is negative.
    if (CHUDRenderer::LiesInside(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), clip)) {
        CHUDRenderer::UnclippedQuad(quad);
        out = quad;
        return size_.width >= 1 && size_.height >= 1;
    }
    return CHUDRenderer::ClipQuadTo(own, clip, quad, out);
}

void CHUDImageRender::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    if (quadNeeded_) UpdateQuad();
    // The colour is compared here because SetColor writes it into quad_ without raising
    // quadNeeded_.
    if (!keptValid_ || !(origin == keptOrigin_) || !(clip == keptClip_) || clip_ != keptClipFlag_ ||
        quad_.colour != kept_.colour) {
        GetClippedQuad(kept_, origin, clip);
        keptValid_ = true;
        keptOrigin_ = origin;
        keptClip_ = clip;
        keptClipFlag_ = clip_;
    }
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    renderer.SetTexture(piece_ ? piece_->texture : 0);
    renderer.DrawQuads(&kept_, 1);
}
