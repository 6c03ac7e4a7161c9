// One drawn character of a text: a reference to a glyph of its font's cache, the glyph's placement
// against the pen, its colours and its decoration flags. Glyphs are taken from and given back to the
// HUD manager's glyph pool; going back gives the cache's reference back. The owner (a text block)
// sets the font style, the format and the colours directly and passes its own on to every glyph.
// Drawing the glyph's quads comes with the HUD batch renderer; so far a glyph only holds its cache
// reference and its metrics.
#pragma once

#include <cstdint>

#include "hudlib/CHUDFontStyle.h"
#include "hudlib/HUDGeometry.h"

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

    const CHUDGlyphEntry* GetEntry() const { return entry_; }
    int GetAdvance() const { return advance_; }
    int GetLineHeight() const { return lineHeight_; }
    const HUD_POSITION& GetOffset() const { return offset_; }
    int GetQuadWidth() const { return quadW_; }
    int GetQuadHeight() const { return quadH_; }
    int GetUnderlineY() const { return underlineY_; }
    int GetStrikeY() const { return strikeY_; }

    // Set by the owner.
    CHUDFontStyle fontStyle;
    std::uint32_t format = 8; // 8 clip, 0x2000 underline, 0x4000 strike-through
    std::uint32_t textColour = 0xFFFFFFFF;
    std::uint32_t shadowColour = 0xFF000000;

private:
    CHUDGlyphEntry* entry_ = nullptr;
    CHUDFont* font_ = nullptr; // the cache the entry came from
    std::uint16_t code_ = 0;
    int advance_ = 0;
    int lineHeight_ = 0;
    HUD_POSITION offset_; // left bearing; line spacing - top + descender
    int quadW_ = 0;
    int quadH_ = 0;
    int underlineY_ = 0;
    int strikeY_ = 0;
};
