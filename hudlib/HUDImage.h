// A button that shows one engine texture it owns (pictures fetched or built at run time).
#pragma once

#include "hudlib/HUDButton.h"
#include "hudlib/IHUDTextureDevice.h"

class CHUDImage : public CHUDButton {
public:
    static constexpr int kTypeId = 12;

    CHUDImage(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDImage() override;

    void Draw(const CHUDDrawContext& context) override;

    // The previous texture goes back to the engine; the new one (or none) becomes the image's.
    void SetTexture(HUDTexture texture);
    HUDTexture GetTexture() const { return texture_; }

private:
    HUDTexture texture_ = 0;
};
