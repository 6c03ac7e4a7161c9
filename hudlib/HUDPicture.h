// Shows the first picture of its background style in the state of the mouse, optionally through an
// engine effect shader; click, right-click, enter and leave events like a label.
#pragma once

#include <cstdint>

#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDWindow.h"

class CHUDPicture : public CHUDWindow {
public:
    static constexpr int kTypeId = 29;

    CHUDPicture(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDPicture() override;

    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    void Draw(const CHUDDrawContext& context) override;
    void SetAlpha(int alpha) override;

    void SetDrawPicture(int flag) { Change(drawPicture_, flag ? 1 : 0); }
    // -1: none.
    void SetEffectShader(std::int32_t id) { Change(effectShader_, id); }
    std::int32_t GetEffectShader() const { return effectShader_; }
    const CHUDImageRender& GetImageRender() const { return image_; }
    // Multiplies the picture by the colour (its RGB; the alpha stays); 0xFFFFFF is no tint.
    void SetTint(std::uint32_t rgb) {
        const std::uint32_t colour = (image_.GetColor() & 0xFF000000u) | (rgb & 0xFFFFFFu);
        if (colour == image_.GetColor()) return;
        image_.SetColor(colour);
        MarkDrawChanged();
    }
    std::uint32_t GetTint() const { return image_.GetColor() & 0xFFFFFFu; }

private:
    CHUDImageRender image_;
    std::uint8_t drawPicture_ = 1;
    std::int32_t effectShader_ = -1;
};
