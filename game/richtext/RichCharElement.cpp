/*
 * One character of rich text, drawn through a glyph that the HUD manager creates and takes back.
 * Init or InitLike fills the element and measures it from the glyph; Recycle empties it for
 * another Init while holding on to the glyph. The element's own colour is the one that counts,
 * since each draw copies it into the glyph. Changes of look also tell the paragraph to drop its
 * kept geometry, which would otherwise go on showing the old look.
 */
#include "game/richtext/RichCharElement.h"

#include "game/richtext/RichParagraph.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/HUDGlyph.h"
#include "hudlib/HUDManager.h"
#include "services/text/TextConversion.h"

RichCharElement::~RichCharElement() {
    if (glyph_) CHUDManager_Instance().ReleaseGlyph(glyph_);
}

void RichCharElement::Init(wchar_t unit, const CHUDFontStyle* font, RichParagraph* paragraph) {
    typeId_ = kChar;
    paragraph_ = paragraph;
    // A recycled element still has its glyph and reuses it.
    if (!glyph_) glyph_ = CHUDManager_Instance().CreateGlyph();
    // Without a glyph the element keeps its text but takes up no room.
    size_ = HUD_SIZE();
    if (glyph_) {
        if (font) glyph_->fontStyle = *font;
        glyph_->format = kPlainFormat;
        glyph_->SetChar(static_cast<std::uint16_t>(unit));
        size_ = HUD_SIZE(glyph_->GetAdvance(), glyph_->GetLineHeight());
    }
    color_ = 0xFFFFFFFF;
    text_.assign(1, unit);
}

// Copies character, font and colour from another element, but not its format, which starts plain
// again. The source must hold exactly one unit, so a recycled one, whose text is empty, is refused
// before anything here changes.
bool RichCharElement::InitLike(const RichCharElement& source, RichParagraph* paragraph) {
    if (!source.glyph_ || source.text_.size() != 1) return false;
    if (!glyph_) glyph_ = CHUDManager_Instance().CreateGlyph();
    if (!glyph_) return false;
    typeId_ = kChar;
    paragraph_ = paragraph;
    glyph_->fontStyle = source.glyph_->fontStyle;
    glyph_->format = kPlainFormat;
    glyph_->SetChar(static_cast<std::uint16_t>(source.text_[0]));
    size_ = HUD_SIZE(glyph_->GetAdvance(), glyph_->GetLineHeight());
    color_ = source.color_;
    text_ = source.text_;
    return true;
}

void RichCharElement::Recycle() {
    // The glyph keeps its character until Init: the same character of the same font is not looked up again.
    if (glyph_) glyph_->ResetKeepingChar();
    userValue_ = 0;
    pos_ = HUD_POSITION();
    size_ = HUD_SIZE();
    typeId_ = 0;
    paragraph_ = nullptr;
    inputResult_ = 0;
    color_ = 0xFFFFFFFF;
    text_.clear();
}

std::string RichCharElement::GetMarkup() const {
    std::string markup;
    WideToString(text_, markup, true);
    return markup;
}

// A look set on a character of a paragraph: the paragraph's kept submissions no longer show it.
void RichCharElement::SetColor(std::uint32_t color) {
    // Setting the same colour again returns early, which spares the paragraph's kept geometry.
    if (color == color_) return;
    color_ = color;
    if (paragraph_) paragraph_->ForgetKeptGeometry();
}

void RichCharElement::SetFormat(std::uint32_t format) {
    if (!glyph_ || glyph_->format == format) return;
    glyph_->format = format;
    if (paragraph_) paragraph_->ForgetKeptGeometry();
}

std::uint32_t RichCharElement::GetFormat() const {
    return glyph_ ? glyph_->format : kPlainFormat;
}

// How far the glyph reaches left of its origin, as a positive number: an offset of -2 gives 2, an
// offset of 3 gives 0.
int RichCharElement::GetLeftOverhang() const {
    return glyph_ && glyph_->GetOffset().x < 0 ? -glyph_->GetOffset().x : 0;
}

bool RichCharElement::GetInkBounds(HUD_RECT& out) const {
    return glyph_ && glyph_->GetInkBounds(out);
}

void RichCharElement::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    DrawInMode(origin, clip, CHUDManager_Instance().GetGlyphDrawMode());
}

void RichCharElement::DrawInMode(const HUD_POSITION& origin, const HUD_RECT& clip, int mode) {
    if (!glyph_) return;
    // Set at each draw because SetColor changes only the element's field.
    glyph_->textColour = color_;
    glyph_->DrawInMode(origin + pos_, clip, mode);
}

void RichCharElement::SetAlpha(int alpha) {
    if (paragraph_) paragraph_->ForgetKeptGeometry();
    const std::uint32_t top = static_cast<std::uint32_t>(alpha & 0xFF) << 24;
    // Replaces the top byte and keeps the rest: alpha 128 turns 0xFFFFFFFF into 0x80FFFFFF. Only
    // the low eight bits of alpha count, so 256 acts as 0.
    color_ = (color_ & 0x00FFFFFF) | top;
    if (glyph_) glyph_->textColour = (glyph_->textColour & 0x00FFFFFF) | top;
}
