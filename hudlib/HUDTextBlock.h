// A wide text in a font style, made of one glyph per character. Labels, captions, buttons, list and
// tree items and tooltips each own one, taken from the HUD manager, which also gives back the glyphs
// of every block not drawn for five minutes so the font caches can reuse their cells; a block given
// back that way rebuilds its glyphs on its next draw.
//
// So far a block keeps its text and glyphs and takes part in that idle release: the layout only
// creates the glyphs (no lines, sizes or alignment yet) and a draw lays out but puts no quads on the
// screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/CHUDFontStyle.h"
#include "hudlib/HUDGeometry.h"

class CHUDGlyph;
class CHUDManager;

class CHUDTextBlock {
public:
    // A block not drawn for longer than this gives its glyphs back.
    static constexpr std::uint32_t kIdleReleaseMs = 300000;

    // The block's glyphs come from and go back to `manager`'s glyph pool.
    explicit CHUDTextBlock(CHUDManager& manager);
    ~CHUDTextBlock(); // gives the glyphs back
    CHUDTextBlock(const CHUDTextBlock&) = delete;
    CHUDTextBlock& operator=(const CHUDTextBlock&) = delete;

    // The style glyphs created from now on take; glyphs that exist keep theirs.
    void SetFont(const CHUDFontStyle& style);
    bool IsFontSet() const { return fontSet_ != 0; }

    // When `text` (compared whole) differs from the stored text, SetTextN. Answers 1.
    int SetText(const wchar_t* text, int length = -1);
    // Gives the glyphs back and stores the first `length` characters of `text` (all of it for a
    // negative length, at most up to its end); the block lays out again.
    void SetTextN(const wchar_t* text, int length = -1);
    const std::wstring& GetText() const { return text_; }

    // Notes the draw time; a block released while idle gives back what it holds and lays out anew;
    // a pending layout runs.
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip);
    // Once per frame from the HUD manager: after more than kIdleReleaseMs without a draw the block is
    // marked released and gives its glyphs back.
    void ReleaseIfIdle();

    bool IsReleased() const { return released_ != 0; }
    std::size_t GetGlyphCount() const { return glyphs_.size(); }
    // The glyph of the index-th character that has one; null outside.
    const CHUDGlyph* GetGlyph(std::size_t index) const;

private:
    struct GlyphEntry {
        int x;
        int y;
        CHUDGlyph* glyph;
    };

    void CreateGlyphs();
    void GiveBackGlyphs();
    void Layout();

    CHUDManager& manager_;
    std::uint32_t format_ = 8;
    CHUDFontStyle fontStyle_;
    std::wstring text_;
    std::uint8_t released_ = 0;
    std::vector<GlyphEntry> glyphs_;
    std::int32_t fontSet_ = 0;
    std::int32_t layoutNeeded_ = 1;
    std::uint32_t colour_ = 0xFFFFFFFF;
    std::uint32_t shadowColour_ = 0xFF000000;
    std::uint32_t lastDraw_ = 0; // system milliseconds of the last draw
};
