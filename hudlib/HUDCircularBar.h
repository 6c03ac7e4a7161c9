// A clockwise radial fill of the ring image from 12 o'clock, with a sprite riding on its rim.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDWindow.h"

struct CHUDStylePiece;

class CHUDCircularBar : public CHUDWindow {
public:
    static constexpr int kTypeId = 6;

    CHUDCircularBar(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDCircularBar() override;

    void SetBGStyle(const CHUDBGStyle* style) override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void OnChar(CHUDKeyMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;

    void SetRange(int minimum, int maximum, int step);
    void GetRange(int& minimum, int& maximum) const {
        minimum = progressMin_;
        maximum = progressMax_;
    }
    // Clamped to the range; answers the old value.
    int SetProgress(int value);
    int GetProgress() const { return progress_; }
    // -1 leaves the radius as it is.
    void SetSpriteRadius(int radius);
    int GetSpriteRadius() const { return spriteRadius_; }
    // The sprite on the rim: the same name keeps it.
    int SetRimSprite(const std::string& name);

    // The filled sector as triangles in the bar's own pixels (texture coordinates 0..1 across the
    // square); at most five, none for an empty sector or range.
    std::vector<HUDTexTriangle> SectorTriangles() const;
    // Where the rim sprite's centre lies, in the bar's own pixels.
    HUD_POSITION SpriteCentre() const;

private:
    double Fraction() const;

    const CHUDStylePiece* ringImage_ = nullptr;
    std::int32_t progressMin_ = 0;
    std::int32_t progressMax_ = 100;
    std::int32_t progress_ = 50;
    std::int32_t progressStep_ = 1;
    std::int32_t spriteRadius_ = -1;
};
