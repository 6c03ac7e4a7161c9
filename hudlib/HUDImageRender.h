// Draws one item of a background style (a textured piece per drawing state) as a single quad in a
// chosen state, stretched to the render's size. Buttons, pictures and icons use it.
#pragma once

#include <cstdint>

#include "hudlib/CHUDStylePiece.h"
#include "hudlib/HUDGeometry.h"
#include "hudlib/HUDRenderer.h"

class CHUDImageRender {
public:
    // The first item of the default background style (10000) when there is one, at its "Normal"
    // piece's scaled size.
    CHUDImageRender();

    void SetSize(const HUD_SIZE& size);
    const HUD_SIZE& GetSize() const { return size_; }
    // 0 to 6; another value keeps the piece drawn before.
    void SetMode(int state);
    int GetMode() const { return state_; }
    // A seven-state piece set (an item of a background style). Another set takes the "Normal" piece's
    // scaled size as the size.
    void SetImage(const CHUDStylePiece* states);
    const CHUDStylePiece* GetImage() const { return image_; }
    // The quad colour (buttons fade through its alpha).
    void SetColor(std::uint32_t argb) { quad_.colour = argb; }
    std::uint32_t GetColor() const { return quad_.colour; }
    // With clip off a draw clips only to the image's own rectangle.
    void SetClip(int flag) { clip_ = flag ? 1 : 0; }

    // The quad that Draw would draw; false when it is empty.
    bool GetClippedQuad(HUDTexQuad& out, const HUD_POSITION& origin, const HUD_RECT& clip);
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip);

private:
    void UpdateQuad();

    std::int32_t quadNeeded_ = 1;
    HUD_SIZE size_;
    const CHUDStylePiece* image_ = nullptr; // seven pieces, one per state
    const CHUDStylePiece* piece_ = nullptr; // the piece of the current state
    HUDTexQuad quad_;
    std::int32_t state_ = 0;
    std::uint8_t clip_ = 1;
    // The quad of the last draw, kept until the quad, the origin, the clip or the colour changes.
    bool keptValid_ = false;
    std::uint8_t keptClipFlag_ = 1;
    HUD_POSITION keptOrigin_;
    HUD_RECT keptClip_;
    HUDTexQuad kept_;
};
