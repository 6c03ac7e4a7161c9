// One paragraph of the multiline edit box view: a wide text without line feeds with one glyph per
// character, wrapped at a width, with a selection and its colours. Glyphs are placed left to right
// from (0, 0); a glyph that would pass the wrap width starts a new row (a glyph wider than the width
// sits alone on its row).
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/CHUDFontStyle.h"
#include "hudlib/HUDGeometry.h"
#include "hudlib/HUDString.h"

class CHUDGlyph;

class CHUDEditParagraph {
public:
    CHUDEditParagraph();
    ~CHUDEditParagraph(); // the glyphs go back to the HUD manager's pool
    CHUDEditParagraph(const CHUDEditParagraph&) = delete;
    CHUDEditParagraph& operator=(const CHUDEditParagraph&) = delete;

    // The first `length` characters of `text` (all for a negative length); the glyphs are made anew.
    void SetText(const wchar_t* text, int length);
    // 1, or 0 when the index is outside 0..length or the count is not positive. -1: up to the text's end.
    int Insert(int index, const wchar_t* text, int length = -1);
    // 1, or 0 unless index >= 0, count >= 0 and index + count <= length.
    int Erase(int index, int count);
    const CHUDString& GetText() const { return text_; }
    int GetLength() const { return static_cast<int>(text_.size()); }

    void SetFont(const CHUDFontStyle& font);
    // Measures again only when the size changes; only the width is used.
    void SetWrapSize(const HUD_SIZE& size);
    void SetTextColor(std::uint32_t argb);
    void SetSelectionColor(std::uint32_t argb) { selectionColour_ = argb; }

    // 1 when min >= 0 and max <= length (the range [min, max)); otherwise no selection and 0.
    int SetSelection(int a, int b);
    void ClearSelection() { selEnd_ = selStart_; }
    int GetSelectionStart() const { return selStart_; }
    int GetSelectionEnd() const { return selEnd_; }
    // 0 when nothing is selected, else the selected characters and 1.
    int GetSelectedText(CHUDString& out) const;

    // The position of a character index (the start of the next row at a wrap point).
    void GetPosOfIndex(HUD_POSITION& out, int index) const;
    // The index nearest a point relative to the paragraph's top-left corner.
    void GetIndexAtPoint(int& out, const HUD_POSITION& point) const;
    // The widest row and the total height.
    const HUD_SIZE& GetSize() const { return size_; }

    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip);

private:
    // The glyph's position by the row rule, given the pen (x, y) before it; moves the pen past it.
    bool Place(const CHUDGlyph& glyph, int& x, int& y) const;
    CHUDGlyph* MakeGlyph(wchar_t c);
    void ReleaseGlyphs();
    void Measure();
    int LineSpacing() const;

    CHUDString text_;
    std::vector<CHUDGlyph*> glyphs_;
    HUD_SIZE wrapSize_;
    HUD_SIZE size_;
    CHUDFontStyle font_;
    int selStart_ = 0;
    int selEnd_ = 0;
    std::uint32_t textColour_ = 0xFFFFFFFF;
    std::uint32_t shadowColour_ = 0xFF000000;
    std::uint32_t selectionColour_ = 0xFF0000FF;
};
