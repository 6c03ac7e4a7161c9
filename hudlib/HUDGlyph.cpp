#include "hudlib/HUDGlyph.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDGlyphEntry.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"

void CHUDGlyph::SetChar(std::uint16_t code) {
    CHUDFont* font = fontStyle.font;
    // The character held, of the same font, its entry still the font's: kept with its reference.
    if (entry_ && font && font == font_ && code == code_ && font->GetGeneration() == generation_ &&
        entry_->code == code && entry_->references > 0) {
        FillMetrics(*font);
        return;
    }
    Release();
    code_ = code;
    advance_ = lineHeight_ = quadW_ = quadH_ = underlineY_ = strikeY_ = 0;
    offset_ = HUD_POSITION();
    if (!font) return;
    entry_ = font->GetGlyph(code);
    if (!entry_) return;
    // The entry is given back to the font it came from, even if the style changes meanwhile.
    font_ = font;
    generation_ = font->GetGeneration();
    FillMetrics(*font);
}

void CHUDGlyph::FillMetrics(const CHUDFont& font) {
    advance_ = entry_->advance;
    lineHeight_ = font.GetLineSpacing();
    // The descender is negative: the baseline lies at line spacing + descender below the pen, and the
    // entry's top (minus the top bearing, negative above the baseline) puts the bitmap's top edge there.
    offset_ = HUD_POSITION(entry_->left, lineHeight_ + entry_->top + font.GetDescender());
    quadW_ = entry_->quadWidth;
    quadH_ = entry_->quadHeight;
    underlineY_ = font.GetAscender() + font.GetUnderlineOffset();
    strikeY_ = font.GetAscender() + font.GetStrikeOffset();
}

void CHUDGlyph::Release() {
    if (entry_ && font_) font_->ReleaseGlyph(code_);
    entry_ = nullptr;
    font_ = nullptr;
    code_ = 0;
}

void CHUDGlyph::ResetKeepingChar() {
    fontStyle = CHUDFontStyle();
    format = 8;
    textColour = 0xFFFFFFFF;
    shadowColour = 0xFF000000;
    quadPos_ = HUD_POSITION();
    quadSize_ = HUD_SIZE();
    std::fill(std::begin(uv_), std::end(uv_), 0.0f);
    drawColour_ = 0;
    advance_ = lineHeight_ = quadW_ = quadH_ = underlineY_ = strikeY_ = 0;
    offset_ = HUD_POSITION();
}

namespace {

// The outline of outlined fonts can be switched off for the whole HUD; it is on.
constexpr bool kOutlineEnabled = true;

// The open run of glyph quads (see CHUDGlyph::OpenRun): its page and its quads.
struct GlyphRun {
    bool open = false;
    HUDTexture texture = 0;
    std::vector<HUDTexQuad> quads;
};

GlyphRun& Run() {
    static GlyphRun run;
    return run;
}

} // namespace

void CHUDGlyph::QuadPass(const HUD_POSITION& p, std::uint32_t colour, float v, const HUD_RECT& clip) {
    if (!entry_ || entry_->IsBlank()) return;
    HUDTexQuad quad;
    quad.x = p.x + offset_.x;
    quad.y = p.y + offset_.y;
    quad.width = quadW_;
    quad.height = quadH_;
    quad.u = entry_->uLeft;
    quad.v = v;
    quad.du = entry_->uSize;
    quad.dv = entry_->vSize;
    quad.colour = colour;
    if (format & kClip) {
        if (!CHUDRenderer::ClipQuad(HUD_RECT(quad.x, quad.y, quad.width, quad.height), clip, quad)) return;
    }
    quadPos_ = HUD_POSITION(quad.x, quad.y);
    quadSize_ = HUD_SIZE(quad.width, quad.height);
    uv_[0] = quad.u;
    uv_[1] = quad.v;
    uv_[2] = quad.du;
    uv_[3] = quad.dv;
    drawColour_ = colour;
    GlyphRun& run = Run();
    if (run.open) {
        if (run.texture != entry_->glyphTexture || run.quads.size() >= std::size_t(CHUDRenderer::kTextCapacity))
            SubmitRun();
        run.texture = entry_->glyphTexture;
        run.quads.push_back(quad);
        return;
    }
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    renderer.SetTexture(entry_->glyphTexture);
    renderer.DrawTextQuads(&quad, 1);
}

void CHUDGlyph::OpenRun() {
    GlyphRun& run = Run();
    run.open = true;
    run.quads.clear();
}

void CHUDGlyph::CloseRun() {
    SubmitRun();
    Run().open = false;
}

void CHUDGlyph::SubmitRun() {
    GlyphRun& run = Run();
    if (run.quads.empty()) return;
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    renderer.SetTexture(run.texture);
    renderer.DrawTextQuads(run.quads.data(), static_cast<int>(run.quads.size()));
    run.quads.clear();
}

void CHUDGlyph::LinePasses(const HUD_POSITION& p, std::uint32_t colour, int grow, const HUD_RECT& clip) {
    if (!font_ || !(format & (kUnderline | kStrikeThrough))) return;
    // The rectangles take their places among the quads: the quads drawn before them go first.
    SubmitRun();
    const int thickness = font_->GetUnderlineThickness() + grow;
    for (const std::uint32_t bit : {kUnderline, kStrikeThrough}) {
        if (!(format & bit)) continue;
        HUD_RECT rect(p.x, p.y + (bit == kUnderline ? underlineY_ : strikeY_), quadW_, thickness);
        if ((format & kClip) && !CHUDRenderer::ClipRect(rect, clip)) continue;
        HUDFillRect fill;
        fill.x = rect.pos.x;
        fill.y = rect.pos.y;
        fill.width = rect.size.width;
        fill.height = rect.size.height;
        fill.colour = colour;
        CHUDRenderer_Instance().FillRects(&fill, 1);
    }
}

bool CHUDGlyph::GetInkBounds(HUD_RECT& out) const {
    if (!entry_) return false;
    const bool lines = font_ && (format & (kUnderline | kStrikeThrough));
    if (entry_->IsBlank() && !lines) return false;
    int left = offset_.x, top = offset_.y, right = offset_.x + quadW_, bottom = offset_.y + quadH_;
    if (lines) {
        const int thickness = std::max(font_->GetUnderlineThickness(), 0) + 2;
        left = std::min(left, 0);
        right = std::max(right, quadW_);
        top = std::min(top, std::min(underlineY_, strikeY_) - 1);
        bottom = std::max(bottom, std::max(underlineY_, strikeY_) + thickness);
    }
    // The outline shifts passes by one pixel each way, the shadow by its offset.
    const int spread = 1 + std::max(std::abs(fontStyle.shadowOffset.x), std::abs(fontStyle.shadowOffset.y));
    out.Init(left - spread, top - spread, right - left + 2 * spread, bottom - top + 2 * spread);
    return true;
}

void CHUDGlyph::Draw(const HUD_POSITION& pos, const HUD_RECT& clip) {
    DrawInMode(pos, clip, CHUDManager_Instance().GetGlyphDrawMode());
}

void CHUDGlyph::DrawInMode(const HUD_POSITION& pos, const HUD_RECT& clip, int mode) {
    if (mode == CHUDManager::kGlyphsHidden || !entry_) return;
    // The outline and shadow passes draw the outline half of the glyph's page, the fill its glyph half: one
    // texture, so a text's passes batch together.
    const float outline = entry_->vOutline;
    if (fontStyle.outline && kOutlineEnabled) {
        if (mode == CHUDManager::kGlyphsSimple) {
            QuadPass(pos, shadowColour, outline, clip);
        } else {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    QuadPass(HUD_POSITION(pos.x + dx, pos.y + dy), shadowColour, outline, clip);
        }
        LinePasses(HUD_POSITION(pos.x, pos.y - 1), shadowColour, 2, clip);
    } else if (fontStyle.shadow) {
        const HUD_POSITION shadow = pos + fontStyle.shadowOffset;
        QuadPass(shadow, shadowColour, outline, clip);
        LinePasses(shadow, shadowColour, 0, clip);
    }
    QuadPass(pos, textColour, entry_->vTop, clip);
    LinePasses(pos, textColour, 0, clip);
}
