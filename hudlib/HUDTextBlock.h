// A wide text in a font style, laid out as lines of glyphs inside a box (one line, explicit line
// breaks, or wrapped), aligned in it and drawn glyph by glyph. Labels, captions, buttons, list and tree
// items and tooltips each own one, taken from the HUD manager, which also gives back the glyphs of every
// block not drawn for five minutes so the font caches can reuse their cells; a block given back that way
// rebuilds its glyphs on its next draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/CHUDFontStyle.h"
#include "hudlib/HUDDrawRecording.h"
#include "hudlib/HUDGeometry.h"

class CHUDDrawPlaces;
class CHUDGlyph;
class CHUDManager;

class CHUDTextBlock {
public:
    // A block not drawn for longer than this gives its glyphs back.
    static constexpr std::uint32_t kIdleReleaseMs = 300000;

    // Format bits. Bits not named here pass on to the glyphs (decorations).
    static constexpr std::uint32_t kSingleLine = 0x1; // wins over kLineBreaks and kWrap
    static constexpr std::uint32_t kLineBreaks = 0x2; // a line feed (10) ends the line
    static constexpr std::uint32_t kWrap = 0x4;       // line feeds, and wrap before a glyph passing the box
    static constexpr std::uint32_t kClip = 0x8;       // glyphs clip to the draw's clip rectangle
    static constexpr std::uint32_t kAlignLeft = 0x80; // each line
    static constexpr std::uint32_t kAlignCenter = 0x100;
    static constexpr std::uint32_t kAlignRight = 0x200;
    static constexpr std::uint32_t kAlignTop = 0x400; // the whole text
    static constexpr std::uint32_t kAlignMiddle = 0x800;
    static constexpr std::uint32_t kAlignBottom = 0x1000;
    static constexpr std::uint32_t kCaptionFormat = 0x908; // centred both ways, clipped
    static constexpr std::uint32_t kLayoutBits = 0x1 | 0x2 | 0x4 | 0x80 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000;

    // One laid-out line: its offset in the box, its size and its glyphs (indexes into the glyph list).
    struct Line {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::vector<std::size_t> glyphs;
    };

    // The block's glyphs come from and go back to `manager`'s glyph pool.
    explicit CHUDTextBlock(CHUDManager& manager);
    ~CHUDTextBlock(); // gives the glyphs back
    CHUDTextBlock(const CHUDTextBlock&) = delete;
    CHUDTextBlock& operator=(const CHUDTextBlock&) = delete;

    // The style glyphs created from now on take; glyphs that exist keep theirs, and the block does not
    // lay out again.
    void SetFont(const CHUDFontStyle& style);
    // A block drawn as part of a shared look marks the places that look was drawn in (null: its own marks).
    void SetMarkOwner(const CHUDDrawPlaces* owner) { markOwner_ = owner; }
    const CHUDFontStyle& GetFont() const { return fontStyle_; }
    bool IsFontSet() const { return fontSet_ != 0; }
    // The box the text is laid out and aligned in.
    void SetSize(const HUD_SIZE& size);
    const HUD_SIZE& GetSize() const { return boxSize_; }
    // New flags go to every glyph; a change of a layout bit lays the block out again.
    void SetFormat(std::uint32_t flags);
    std::uint32_t GetFormat() const { return format_; }
    void SetColor(std::uint32_t argb);
    std::uint32_t GetColor() const { return colour_; }
    void SetShadowColor(std::uint32_t argb);
    std::uint32_t GetShadowColor() const { return shadowColour_; }

    // When `text` (compared whole) differs from the stored text, SetTextN. Answers 1.
    int SetText(const wchar_t* text, int length = -1);
    int SetText(const std::wstring& text) { return SetText(text.c_str(), -1); }
    // Gives the glyphs back and stores the first `length` characters of `text` (all of it for a
    // negative length, at most up to its end); the block lays out again.
    void SetTextN(const wchar_t* text, int length = -1);
    const std::wstring& GetText() const { return text_; }

    // Lays out when needed: the widest line and the sum of the line heights.
    const HUD_SIZE& GetTextSize();
    // The advance and height of a character's glyph (glyphs are made when there are none); (0, 0)
    // outside the text and for a line feed while kLineBreaks is set.
    HUD_SIZE GetCharSize(int index);

    // Notes the draw time; a block released while idle gives back what it holds and lays out anew;
    // a pending layout runs; every glyph draws at origin + its line's offset + its pen position.
    // The block keeps the quads it handed to the renderer: drawn again at the same place and clip with
    // nothing changed, it hands the kept ones over as they are.
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip);
    // Every block lays its quads out afresh on its next draw (the fonts' glyph pages were dropped).
    static void ForgetKeptGeometry();
    // Moved on by ForgetKeptGeometry: others that keep glyph quads compare it with the one they kept them in.
    static std::uint32_t KeptGeometryEpoch();
    // Once per frame from the HUD manager: after more than kIdleReleaseMs without a draw the block is
    // marked released and gives its glyphs back. `now`: the system milliseconds of the check. A block
    // drawn in the walk `onScreenWalk` (not 0: the HUD frames since it were not walked, see
    // CHUDChangeStamp) is still on screen and counts as drawn now.
    void ReleaseIfIdle(std::uint32_t now, std::uint32_t onScreenWalk = 0);

    bool IsReleased() const { return released_ != 0; }
    bool IsLayoutNeeded() const { return layoutNeeded_ != 0; }
    std::size_t GetGlyphCount() const { return glyphs_.size(); }
    // The glyph of the index-th character that has one; null outside.
    const CHUDGlyph* GetGlyph(std::size_t index) const;
    // The pen position of a glyph inside its line; (0, 0) outside.
    HUD_POSITION GetGlyphPos(std::size_t index) const;
    // The lines of the last layout.
    const std::vector<Line>& GetLines() const { return lines_; }
    // How many layouts ran (each draw or size query that found the layout out of date adds one).
    std::uint32_t GetLayoutCount() const { return layoutCount_; }

private:
    struct GlyphEntry {
        int x;
        int y;
        CHUDGlyph* glyph;
    };

    // What the kept quads were made for.
    struct KeptKey {
        HUD_POSITION origin;
        HUD_RECT clip;
        std::uint32_t format = 0, colour = 0, shadowColour = 0, version = 0, epoch = 0;
        int glyphMode = 0;
        bool operator==(const KeptKey& o) const {
            return origin == o.origin && clip.pos == o.clip.pos && clip.size == o.clip.size && format == o.format &&
                   colour == o.colour && shadowColour == o.shadowColour && version == o.version &&
                   epoch == o.epoch && glyphMode == o.glyphMode;
        }
    };

    void DrawGlyphs(const HUD_POSITION& origin, const HUD_RECT& clip);
    void Changed();
    void MarkChanged();
    void CreateGlyphs();
    void GiveBackGlyphs();
    void Layout();
    void MeasureInk();
    int FontLineSpacing() const;

    CHUDManager& manager_;
    HUD_SIZE boxSize_;
    HUD_SIZE textSize_;
    std::uint32_t format_ = kClip;
    CHUDFontStyle fontStyle_;
    std::wstring text_;
    std::uint8_t released_ = 0;
    std::vector<GlyphEntry> glyphs_;
    std::vector<Line> lines_;
    // Per line, relative to the line's origin: where its glyphs can draw (empty: nowhere). A clipped
    // line whose ink misses the clip is not drawn at all.
    std::vector<HUD_RECT> lineInk_;
    std::uint8_t inkNeeded_ = 1;
    std::int32_t fontSet_ = 0;
    std::int32_t layoutNeeded_ = 1;
    std::uint32_t colour_ = 0xFFFFFFFF;
    std::uint32_t shadowColour_ = 0xFF000000;
    std::uint32_t lastDraw_ = 0; // system milliseconds of the last draw
    std::uint32_t drawnInWalk_ = 0; // the HUD walk of the last draw (CHUDChangeStamp::GetWalk)
    // The draw unit whose walk drew it last (its slot and walk; 0: drawn outside units).
    std::uint32_t drawnInSlot_ = 0;
    std::uint32_t drawnInUnitWalk_ = 0;
    std::int32_t drawn_ = 0; // drawn at least once
    const CHUDDrawPlaces* markOwner_ = nullptr;
    std::uint32_t layoutCount_ = 0;
    std::uint32_t version_ = 0; // moves on whenever the glyphs, their places or their looks change
    HUDDrawRecording kept_;
    KeptKey keptKey_;
    bool keptValid_ = false;
};
