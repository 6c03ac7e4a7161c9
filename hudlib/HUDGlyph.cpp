#include "hudlib/HUDGlyph.h"

#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDGlyphEntry.h"

void CHUDGlyph::SetChar(std::uint16_t code) {
    Release();
    code_ = code;
    advance_ = lineHeight_ = quadW_ = quadH_ = underlineY_ = strikeY_ = 0;
    offset_ = HUD_POSITION();
    CHUDFont* font = fontStyle.font;
    if (!font) return;
    entry_ = font->GetGlyph(code);
    if (!entry_) return;
    // The entry is given back to the font it came from, even if the style changes meanwhile.
    font_ = font;
    advance_ = entry_->advance;
    lineHeight_ = font->GetLineSpacing();
    // The descender is negative: the baseline lies at line spacing + descender below the pen.
    offset_ = HUD_POSITION(entry_->left, lineHeight_ - entry_->top + font->GetDescender());
    quadW_ = entry_->quadWidth;
    quadH_ = entry_->quadHeight;
    underlineY_ = font->GetAscender() + font->GetUnderlineOffset();
    strikeY_ = font->GetAscender() + font->GetStrikeOffset();
}

void CHUDGlyph::Release() {
    if (entry_ && font_) font_->ReleaseGlyph(code_);
    entry_ = nullptr;
    font_ = nullptr;
    code_ = 0;
}
