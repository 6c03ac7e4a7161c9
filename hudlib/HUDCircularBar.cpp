/*
 * Shows progress as a sector of a ring image that opens clockwise from 12 o'clock, with an
 * optional sprite riding at its end. Fraction turns the progress into 0 to 1, and both
 * SectorTriangles and SpriteCentre derive their angle from it, so sector and sprite stay together.
 * They work relative to the bar; Draw adds the screen position and maps the texture coordinates
 * into the image piece.
 */
#include "hudlib/HUDCircularBar.h"

#include <algorithm>
#include <cmath>

#include "hudlib/CHUDBGStyle.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDSprite.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Where the ray at angle a (clockwise from 12 o'clock) leaves the square of side h.
void EdgePoint(double a, double h, float& x, float& y) {
    // Top and bottom use the tangent and the sides its inverse, which keeps each within -1 to 1
    // and away from the poles. With h = 100, a quarter turn gives (100, 50) and an eighth gives
    // the corner (100, 0).
    const double q = kPi / 4;
    if (a < q || a > 7 * q) {
        x = static_cast<float>(h / 2 * (1 + std::tan(a)));
        y = 0;
    } else if (a <= 3 * q) {
        x = static_cast<float>(h);
        y = static_cast<float>(h / 2 * (1 - 1 / std::tan(a)));
    } else if (a < 5 * q) {
        x = static_cast<float>(h / 2 * (1 - std::tan(a)));
        y = static_cast<float>(h);
    } else {
        x = 0;
        y = static_cast<float>(h / 2 * (1 + 1 / std::tan(a)));
    }
    // Rounding at the corners must not leave the square.
    x = std::max(0.0f, std::min(x, static_cast<float>(h)));
    y = std::max(0.0f, std::min(y, static_cast<float>(h)));
}

} // namespace

CHUDCircularBar::CHUDCircularBar(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDWindow(kTypeId, parent, id, rect) {
    EnableKeyInput(1);
    // Runs the override once for the style the base already holds, so that ringImage_ is set from
    // the start.
    SetBGStyle(bgStyle_);
}

CHUDCircularBar::~CHUDCircularBar() = default;

void CHUDCircularBar::SetBGStyle(const CHUDBGStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetBGStyle(style);
    ringImage_ = style ? style->items[0] : nullptr;
}

void CHUDCircularBar::OnKeyDown(CHUDKeyMsg&) {}

void CHUDCircularBar::OnChar(CHUDKeyMsg& msg) {
    if (IsKeyInputEnabled() && !throughOver_) msg.handledBy = this;
}

void CHUDCircularBar::SetRange(int minimum, int maximum, int step) {
    MarkDrawChanged();
    // The stored progress is not clamped again here; Fraction limits what is drawn until the next
    // SetProgress.
    progressMin_ = minimum;
    progressMax_ = maximum;
    progressStep_ = step;
}

int CHUDCircularBar::SetProgress(int value) {
    MarkDrawChanged();
    const int old = progress_;
    // With a range of 0 to 100, 150 is stored as 100. The answer is the value before the call.
    progress_ = std::max(progressMin_, std::min(value, progressMax_));
    return old;
}

void CHUDCircularBar::SetSpriteRadius(int radius) {
    MarkDrawChanged();
    // -1 leaves the radius as it is; SpriteCentre reads a stored -1 as half the width.
    if (radius != -1) spriteRadius_ = radius;
}

int CHUDCircularBar::SetRimSprite(const std::string& name) {
    MarkDrawChanged();
    return SetSprite(name);
}

double CHUDCircularBar::Fraction() const {
    if (progressMax_ == progressMin_) return 0; // an empty range draws no sector
    // Converted to double before subtracting, so a wide range cannot overflow an int. In a range
    // of 20 to 120, 45 gives 0.25.
    const double f = (static_cast<double>(progress_) - progressMin_) / (static_cast<double>(progressMax_) - progressMin_);
    return std::max(0.0, std::min(f, 1.0));
}

std::vector<HUDTexTriangle> CHUDCircularBar::SectorTriangles() const {
    std::vector<HUDTexTriangle> out;
    const double f = Fraction();
    if (f <= 0) return out;
    const double end = f * 2 * kPi;
    const double h = rect_.size.height;
    // The cuts are the square's corners, since a triangle's straight outer edge can follow only
    // one side. A fraction of 0.25 gives two triangles, split at the top right corner; a full bar
    // gives five.
    const double cuts[] = {0, kPi / 4, 3 * kPi / 4, 5 * kPi / 4, 7 * kPi / 4, 2 * kPi};
    for (int i = 0; i < 5 && cuts[i] < end; ++i) {
        const double a0 = cuts[i];
        const double a1 = std::min(cuts[i + 1], end);
        HUDTexTriangle t;
        t.verts[0].x = static_cast<float>(rect_.size.width / 2);
        t.verts[0].y = static_cast<float>(rect_.size.height / 2);
        t.verts[0].u = t.verts[0].v = 0.5f;
        // The start of a piece lies on the edge the piece covers: use an angle just inside it.
        EdgePoint(a0, h, t.verts[1].x, t.verts[1].y);
        EdgePoint(a1 >= 2 * kPi ? 2 * kPi - 1e-9 : a1, h, t.verts[2].x, t.verts[2].y);
        // Pins the closing point to the exact middle of the top edge, where the first triangle
        // began, so a full ring has no gap.
        if (a1 >= 2 * kPi) t.verts[2].x = static_cast<float>(h / 2);
        for (HUDPrimTexVertex& v : t.verts) v.colour = 0xFFFFFFFF;
        for (int k = 1; k < 3; ++k) {
            t.verts[k].u = h > 0 ? static_cast<float>(t.verts[k].x / h) : 0;
            t.verts[k].v = h > 0 ? static_cast<float>(t.verts[k].y / h) : 0;
        }
        out.push_back(t);
    }
    return out;
}

HUD_POSITION CHUDCircularBar::SpriteCentre() const {
    const double a = Fraction() * 2 * kPi;
    const double r = spriteRadius_ == -1 ? rect_.size.width / 2.0 : spriteRadius_;
    // Cosine and sine start at 3 o'clock, hence the quarter turn back. With a 100 by 100 bar,
    // radius -1 and fraction 0.25, the centre is (100, 50).
    return HUD_POSITION(rect_.size.width / 2 + static_cast<int>(std::lround(std::cos(a - kPi / 2) * r)),
                        rect_.size.height / 2 + static_cast<int>(std::lround(std::sin(a - kPi / 2) * r)));
}

void CHUDCircularBar::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const HUD_POSITION at = GetScreenPos();
    std::vector<HUDTexTriangle> triangles = SectorTriangles();
    if (!triangles.empty() && ringImage_) {
        const CHUDStylePiece& piece = ringImage_[0];
        for (HUDTexTriangle& t : triangles) {
            for (HUDPrimTexVertex& v : t.verts) {
                // Coordinates of 0 to 1 across the bar become a place inside the piece: 0.5 with
                // piece.u 0.25 and du 0.5 gives 0.5.
                v.u = piece.u + v.u * piece.du;
                v.v = piece.v + v.v * piece.dv;
                v.x += static_cast<float>(at.x);
                v.y += static_cast<float>(at.y);
            }
        }
        CHUDRenderer& renderer = CHUDRenderer_Instance();
        renderer.SetTexture(piece.texture);
        renderer.DrawTriangles(triangles.data(), static_cast<int>(triangles.size()));
    }
    if (sprite_ && sprite_->IsVisible()) {
        const HUD_SIZE size = sprite_->GetSize();
        const HUD_POSITION centre = at + SpriteCentre();
        // The sprite is centred on its point and may reach past the bar, so it is clipped to the
        // screen and not to context.clip.
        sprite_->Draw(HUD_POSITION(centre.x - size.width / 2, centre.y - size.height / 2),
                      CHUDManager_Instance().GetScreenRect());
    }
    OnHoverUpdate(HUDGetCursorPos());
}
