// One drawn character of a text: a reference to a glyph of its font's cache, the glyph's placement
// against the pen, its colours and its decoration flags. Glyphs are taken from and given back to the
// HUD manager's glyph pool; going back gives the cache's reference back. The owner (a text block)
// sets the font style, the format and the colours directly and passes its own on to every glyph.
// A glyph draws as textured quads in the text layer of the HUD renderer: an outline (nine offset quads)
// or a shadow in the shadow colour from the outline half of its font page, then the glyph itself in the
// text colour from the page's glyph half, each with its underline and strike-through rectangles.
#pragma once

#include <cstdint>

#include "hudlib/CHUDFontStyle.h"
#include "hudlib/HUDGeometry.h"
#include "hudlib/IHUDTextureDevice.h"

class CHUDFont;
struct CHUDGlyphEntry;

class CHUDGlyph {
public:
    CHUDGlyph() = default;
    ~CHUDGlyph() { Release(); }
    CHUDGlyph(const CHUDGlyph&) = delete;
    CHUDGlyph& operator=(const CHUDGlyph&) = delete;

    // Gives back the character held, then takes the entry of `code` from the style's font (one more
    // reference in its cache) and fills the metrics from it. Without a font or an entry the glyph
    // holds the code and no entry, and measures (0, 0).
    void SetChar(std::uint16_t code);
    std::uint16_t GetChar() const { return code_; }
    // Gives the cache's reference back and forgets the character.
    void Release();
    // Becomes what a glyph made anew is (style, format, colours and metrics) but for the character it holds,
    // kept until the next SetChar or Release: set again to the same character of the same font, it keeps
    // its cache reference instead of giving it back and taking it again.
    void ResetKeepingChar();

    const CHUDGlyphEntry* GetEntry() const { return entry_; }
    int GetAdvance() const { return advance_; }
    int GetLineHeight() const { return lineHeight_; }
    const HUD_POSITION& GetOffset() const { return offset_; }
    int GetQuadWidth() const { return quadW_; }
    int GetQuadHeight() const { return quadH_; }
    int GetUnderlineY() const { return underlineY_; }
    int GetStrikeY() const { return strikeY_; }
    const HUD_POSITION& GetQuadPos() const { return quadPos_; }
    const HUD_SIZE& GetQuadSize() const { return quadSize_; }
    std::uint32_t GetDrawColour() const { return drawColour_; }

    // Draws the glyph with its pen at `pos`; with format bit 8 every quad and line is clipped to `clip`.
    // The console variables "DrawFont" (a value other than 1 hides the text) and "DrawFontMode" (above 1:
    // the outline is one unshifted quad) are read through the HUD manager.
    void Draw(const HUD_POSITION& pos, const HUD_RECT& clip);
    // Draw with the mode of those variables as CHUDManager::GetGlyphDrawMode gives it, read once for a run
    // of glyphs.
    void DrawInMode(const HUD_POSITION& pos, const HUD_RECT& clip, int mode);
    // While a run is open, the quads of the glyphs drawn go to the renderer as one call per run of quads of
    // one page (cut where a line rectangle is drawn, where the page changes, and at a buffer's capacity)
    // instead of one call each, in the order they were drawn; the run is handed over when it closes. What
    // is drawn is the same: quads of one call lie in one buffer in their order, and only their depths
    // step together (nothing else is submitted between them). Runs do not nest; open one only around a
    // loop that draws nothing but glyphs.
    static void OpenRun();
    static void CloseRun();
    // A rectangle, relative to the pen, holding every quad and line Draw can emit with the current
    // style and format (outline, shadow and decorations included); false when Draw emits nothing.
    bool GetInkBounds(HUD_RECT& out) const;

    static constexpr std::uint32_t kClip = 0x8;
    static constexpr std::uint32_t kUnderline = 0x2000;
    static constexpr std::uint32_t kStrikeThrough = 0x4000;

    // Set by the owner.
    CHUDFontStyle fontStyle;
    std::uint32_t format = 8; // 8 clip, 0x2000 underline, 0x4000 strike-through
    std::uint32_t textColour = 0xFFFFFFFF;
    std::uint32_t shadowColour = 0xFF000000;

private:
    void FillMetrics(const CHUDFont& font);
    // Hands the open run's quads over (one call), if any.
    static void SubmitRun();
    // One quad of the glyph's page from the texture row `v` (the glyph's or its outline's).
    void QuadPass(const HUD_POSITION& p, std::uint32_t colour, float v, const HUD_RECT& clip);
    void LinePasses(const HUD_POSITION& p, std::uint32_t colour, int grow, const HUD_RECT& clip);

    HUD_POSITION quadPos_;
    HUD_SIZE quadSize_;
    float uv_[4] = {0, 0, 0, 0}; // u, v, du, dv
    std::uint32_t drawColour_ = 0;
    CHUDGlyphEntry* entry_ = nullptr;
    CHUDFont* font_ = nullptr; // the cache the entry came from
    std::uint32_t generation_ = 0; // the font's generation when the entry was taken
    std::uint16_t code_ = 0;
    int advance_ = 0;
    int lineHeight_ = 0;
    HUD_POSITION offset_; // left bearing; line spacing + top + descender
    int quadW_ = 0;
    int quadH_ = 0;
    int underlineY_ = 0;
    int strikeY_ = 0;
};
