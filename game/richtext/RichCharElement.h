// One character of rich text (type 1): a glyph from the HUD manager's pool in a font style and a colour.
#pragma once

#include "game/richtext/RichElement.h"

class CHUDGlyph;
struct CHUDFontStyle;

class RichCharElement : public RichElement {
public:
    static constexpr std::uint32_t kPlainFormat = 8;
    static constexpr std::uint32_t kUnderlineFormat = 8200;

    RichCharElement() = default;
    ~RichCharElement() override;

    // Takes a glyph, gives it the font and the character; the size becomes the glyph's.
    void Init(wchar_t unit, const CHUDFontStyle* font, RichParagraph* paragraph);
    // Init as `source` was read (its character, font style and colour); false, nothing done, when the
    // source holds no glyph.
    bool InitLike(const RichCharElement& source, RichParagraph* paragraph);
    // Becomes what a character element made anew is, keeping its glyph object (and the glyph its character
    // until Init) for the next Init: a paragraph's characters used again for its next text.
    void Recycle();
    void SetColor(std::uint32_t color);
    std::uint32_t GetColor() const { return color_; }
    void SetFormat(std::uint32_t format);
    std::uint32_t GetFormat() const;

    std::wstring GetText() const override { return text_; }
    int GetLength() const override { return TextLength(text_); }
    std::string GetMarkup() const override;
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip) override;
    // Draw with the glyph draw mode read once for the paragraph (CHUDManager::GetGlyphDrawMode).
    void DrawInMode(const HUD_POSITION& origin, const HUD_RECT& clip, int mode);
    void SetAlpha(int alpha) override;
    // How far the glyph's ink reaches left of its pen (the hook of a "J"); 0 for most glyphs.
    int GetLeftOverhang() const;
    // A rectangle, relative to the element, holding all its draw can submit; false when it submits nothing.
    bool GetInkBounds(HUD_RECT& out) const;

private:
    CHUDGlyph* glyph_ = nullptr;
    std::uint32_t color_ = 0xFFFFFFFF;
    std::wstring text_;
};
