/*
 * Lays out one wrapped text by walking its glyphs with a pen (x, y) that Place moves to a new row
 * when needed. Measure, GetPosOfIndex, GetIndexAtPoint and Draw repeat that walk instead of
 * storing positions, so a change to the row rule belongs in Place. Glyph i stands for character i,
 * and a null glyph keeps its slot but takes no room. Changes to text, font or wrap size must end
 * in Measure, because GetIndexAtPoint clamps to the stored size.
 */
#include "hudlib/HUDEditParagraph.h"

#include <algorithm>
#include <cwchar>

#include "hudlib/CHUDFont.h"
#include "hudlib/HUDGlyph.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"

namespace {

// A wide character above 0xFFFF does not fit the 16-bit glyph code and becomes 0xFFFD, the Unicode
// replacement character; 0x1F600, for example, is not cut to 0xF600.
std::uint16_t GlyphCode(wchar_t c) {
    const auto value = static_cast<std::uint32_t>(c);
    return value > 0xFFFF ? 0xFFFD : static_cast<std::uint16_t>(value);
}

} // namespace

CHUDEditParagraph::CHUDEditParagraph() {
    Measure();
}

CHUDEditParagraph::~CHUDEditParagraph() {
    ReleaseGlyphs();
}

int CHUDEditParagraph::LineSpacing() const {
    return font_.font ? font_.font->GetLineSpacing() : 0;
}

// May answer null; callers store that null anyway so that glyph indices keep matching the text.
CHUDGlyph* CHUDEditParagraph::MakeGlyph(wchar_t c) {
    CHUDGlyph* glyph = CHUDManager_Instance().CreateGlyph();
    if (!glyph) return nullptr;
    glyph->fontStyle = font_;
    glyph->SetChar(GlyphCode(c));
    glyph->textColour = textColour_;
    glyph->shadowColour = shadowColour_;
    return glyph;
}

void CHUDEditParagraph::ReleaseGlyphs() {
    for (CHUDGlyph* glyph : glyphs_)
        if (glyph) CHUDManager_Instance().ReleaseGlyph(glyph);
    glyphs_.clear();
}

void CHUDEditParagraph::SetText(const wchar_t* text, int length) {
    ReleaseGlyphs();
    if (!text) text = L"";
    std::size_t count = std::wcslen(text);
    if (length >= 0 && static_cast<std::size_t>(length) < count) count = static_cast<std::size_t>(length);
    text_.assign(text, count);
    glyphs_.reserve(count);
    for (wchar_t c : text_) glyphs_.push_back(MakeGlyph(c));
    // Collapses the selection to its old start, cut to the new length, so no selected range
    // survives new text.
    selStart_ = selEnd_ = std::min(selStart_, GetLength());
    Measure();
}

int CHUDEditParagraph::Insert(int index, const wchar_t* text, int length) {
    if (!text || index < 0 || index > GetLength()) return 0;
    const std::size_t available = std::wcslen(text);
    const std::size_t count = length < 0 ? available : std::min(available, static_cast<std::size_t>(length));
    if (count == 0) return 0;
    for (std::size_t i = 0; i < count; ++i)
        glyphs_.insert(glyphs_.begin() + index + static_cast<std::ptrdiff_t>(i), MakeGlyph(text[i]));
    text_.insert(static_cast<std::size_t>(index), text, count);
    Measure();
    return 1;
}

int CHUDEditParagraph::Erase(int index, int count) {
    if (index < 0 || count < 0 || index + count > GetLength()) return 0;
    for (int i = index; i < index + count; ++i)
        if (glyphs_[static_cast<std::size_t>(i)])
            CHUDManager_Instance().ReleaseGlyph(glyphs_[static_cast<std::size_t>(i)]);
    glyphs_.erase(glyphs_.begin() + index, glyphs_.begin() + index + count);
    text_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    // Cutting both ends to the new length keeps them inside the text: when the length falls from
    // 10 to 5, a selection 3..8 becomes 3..5.
    selStart_ = std::min(selStart_, GetLength());
    selEnd_ = std::min(selEnd_, GetLength());
    Measure();
    return 1;
}

void CHUDEditParagraph::SetFont(const CHUDFontStyle& font) {
    font_ = font;
    // SetText assigns to text_, so it is given a copy rather than the buffer being overwritten.
    // Remaking the glyphs gives them the new font.
    const CHUDString text = text_;
    SetText(text.c_str(), -1);
}

void CHUDEditParagraph::SetWrapSize(const HUD_SIZE& size) {
    if (size == wrapSize_) return;
    wrapSize_ = size;
    Measure();
}

void CHUDEditParagraph::SetTextColor(std::uint32_t argb) {
    if (argb == textColour_) return;
    textColour_ = argb;
    for (CHUDGlyph* glyph : glyphs_)
        if (glyph) glyph->textColour = argb;
}

int CHUDEditParagraph::SetSelection(int a, int b) {
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    if (low >= 0 && high <= GetLength()) {
        selStart_ = low;
        selEnd_ = high;
        return 1;
    }
    // A refused range leaves both ends at the lower value, which may itself lie outside the text;
    // equal ends count as nothing selected in GetSelectedText and Draw.
    selStart_ = selEnd_ = low;
    return 0;
}

int CHUDEditParagraph::GetSelectedText(CHUDString& out) const {
    if (selStart_ >= selEnd_ || selStart_ < 0 || selEnd_ > GetLength()) return 0;
    out = text_.substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selEnd_ - selStart_));
    return 1;
}

// Applies only the wrap; callers add the advance themselves. The x > 0 test keeps a glyph wider
// than the wrap width at the start of its row. With wrap width 25 and glyphs 10 wide and 16 high,
// the third glyph sees 20 + 10 > 25 and goes to (0, 16).
bool CHUDEditParagraph::Place(const CHUDGlyph& glyph, int& x, int& y) const {
    bool wrapped = false;
    if (x > 0 && x + glyph.GetAdvance() > wrapSize_.width) {
        x = 0;
        y += glyph.GetLineHeight();
        wrapped = true;
    }
    return wrapped;
}

void CHUDEditParagraph::Measure() {
    size_ = HUD_SIZE(0, LineSpacing());
    int x = 0;
    int y = 0;
    for (const CHUDGlyph* glyph : glyphs_) {
        if (!glyph) continue;
        // Place zeroes x on a wrap, so the width of the finished row is saved first; the last row
        // is taken in after the loop.
        const int before = x;
        if (Place(*glyph, x, y)) {
            size_.width = std::max(size_.width, before);
            size_.height += glyph->GetLineHeight();
        }
        x += glyph->GetAdvance();
    }
    size_.width = std::max(size_.width, x);
}

void CHUDEditParagraph::GetPosOfIndex(HUD_POSITION& out, int index) const {
    if (index < 0) index = 0;
    const int end = std::min(index, static_cast<int>(glyphs_.size()));
    int x = 0;
    int y = 0;
    for (int i = 0; i < end; ++i) {
        const CHUDGlyph* glyph = glyphs_[static_cast<std::size_t>(i)];
        if (!glyph) continue;
        Place(*glyph, x, y);
        x += glyph->GetAdvance();
    }
    // The glyph at the index may itself wrap, and then the position is the start of the next row.
    // With wrap width 25 and three glyphs 10 wide and 16 high, index 2 gives (0, 16) and index 3,
    // the end, gives (10, 16).
    if (end < static_cast<int>(glyphs_.size()) && glyphs_[static_cast<std::size_t>(end)])
        Place(*glyphs_[static_cast<std::size_t>(end)], x, y);
    out = HUD_POSITION(x, y);
}

void CHUDEditParagraph::GetIndexAtPoint(int& out, const HUD_POSITION& point) const {
    const int px = std::clamp(point.x, 0, size_.width);
    const int py = std::clamp(point.y, 0, size_.height);
    const int count = static_cast<int>(glyphs_.size());
    // Rows by the row rule: the index of each row's first glyph and the row's top.
    struct Row {
        int first;
        int y;
        int height;
    };
    std::vector<Row> rows;
    std::vector<int> xs(static_cast<std::size_t>(count), 0);
    int x = 0;
    int y = 0;
    for (int i = 0; i < count; ++i) {
        const CHUDGlyph* glyph = glyphs_[static_cast<std::size_t>(i)];
        const int advance = glyph ? glyph->GetAdvance() : 0;
        const int height = glyph ? glyph->GetLineHeight() : 0;
        // Place reports only wraps, so rows.empty() opens the first row; it is tested last so that
        // Place still runs for each real glyph.
        if ((glyph && Place(*glyph, x, y)) || rows.empty()) rows.push_back(Row{i, y, height});
        rows.back().height = std::max(rows.back().height, height);
        xs[static_cast<std::size_t>(i)] = x;
        x += advance;
    }
    if (rows.empty()) {
        out = 0;
        return;
    }
    // The last row is the fallback: the stored height starts from the font's line spacing, so py
    // can lie below the last glyph row.
    std::size_t row = rows.size() - 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].y + rows[r].height >= py) {
            row = r;
            break;
        }
    }
    const int first = rows[row].first;
    const int last = row + 1 < rows.size() ? rows[row + 1].first : count;
    for (int i = first; i < last; ++i) {
        const CHUDGlyph* glyph = glyphs_[static_cast<std::size_t>(i)];
        const int left = xs[static_cast<std::size_t>(i)];
        const int right = left + (glyph ? glyph->GetAdvance() : 0);
        if (right >= px) {
            // The nearer edge wins and a tie goes to the left one: for a glyph from 10 to 20, px
            // 15 gives i and px 16 gives i + 1.
            out = (right - px < px - left) ? i + 1 : i;
            return;
        }
    }
    // Right of the row's last glyph the answer is the next row's first index, or the text length
    // on the last row.
    out = last;
}

void CHUDEditParagraph::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    int x = 0;
    int y = 0;
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        CHUDGlyph* glyph = glyphs_[i];
        if (!glyph) continue;
        Place(*glyph, x, y);
        const HUD_POSITION at(origin.x + x, origin.y + y);
        const int index = static_cast<int>(i);
        if (index >= selStart_ && index < selEnd_) {
            HUD_RECT cut;
            if (CHUDRenderer::IntersectRect(HUD_RECT(at, HUD_SIZE(glyph->GetAdvance(), glyph->GetLineHeight())), clip,
                                            cut)) {
                HUDFillRect fill;
                fill.x = cut.pos.x;
                fill.y = cut.pos.y;
                fill.width = cut.size.width;
                fill.height = cut.size.height;
                fill.colour = selectionColour_;
                CHUDRenderer_Instance().FillRects(&fill, 1);
            }
        }
        // Drawn after the fill so that the glyph lies on top of the selection colour.
        glyph->Draw(at, clip);
        x += glyph->GetAdvance();
    }
}
