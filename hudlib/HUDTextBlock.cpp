#include "hudlib/HUDTextBlock.h"

#include <cwchar>

#include "hudlib/HUDGlyph.h"
#include "hudlib/HUDManager.h"
#include "platform/Clock.h"

namespace {

// The font caches hold UTF-16 units: a character beyond them shows as the replacement character.
std::uint16_t GlyphCode(wchar_t c) {
    const auto value = static_cast<std::uint32_t>(c);
    return value > 0xFFFF ? 0xFFFD : static_cast<std::uint16_t>(value);
}

} // namespace

CHUDTextBlock::CHUDTextBlock(CHUDManager& manager) : manager_(manager) {}

CHUDTextBlock::~CHUDTextBlock() {
    GiveBackGlyphs();
}

void CHUDTextBlock::SetFont(const CHUDFontStyle& style) {
    fontStyle_ = style;
    fontSet_ = 1;
}

int CHUDTextBlock::SetText(const wchar_t* text, int length) {
    if (text_ != (text ? text : L"")) SetTextN(text, length);
    return 1;
}

void CHUDTextBlock::SetTextN(const wchar_t* text, int length) {
    GiveBackGlyphs();
    if (!text) text = L"";
    std::size_t count = std::wcslen(text);
    if (length >= 0 && static_cast<std::size_t>(length) < count) count = static_cast<std::size_t>(length);
    text_.assign(text, count);
    layoutNeeded_ = 1;
}

void CHUDTextBlock::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    lastDraw_ = platform::GetTickCountMs();
    if (released_) {
        GiveBackGlyphs();
        released_ = 0;
        layoutNeeded_ = 1;
    }
    if (layoutNeeded_) Layout();
    // The glyphs' quads at origin + line offset + pen position, clipped to `clip`, come with the
    // HUD batch renderer.
    (void)origin;
    (void)clip;
}

void CHUDTextBlock::ReleaseIfIdle() {
    // Unsigned difference: correct across the wrap of the millisecond counter.
    if (platform::GetTickCountMs() - lastDraw_ <= kIdleReleaseMs) return;
    released_ = 1;
    GiveBackGlyphs();
}

const CHUDGlyph* CHUDTextBlock::GetGlyph(std::size_t index) const {
    return index < glyphs_.size() ? glyphs_[index].glyph : nullptr;
}

void CHUDTextBlock::CreateGlyphs() {
    glyphs_.reserve(text_.size());
    for (wchar_t c : text_) {
        CHUDGlyph* glyph = manager_.CreateGlyph();
        if (!glyph) continue; // an exhausted pool leaves the character out
        glyph->fontStyle = fontStyle_;
        glyph->SetChar(GlyphCode(c));
        glyph->format = format_;
        glyph->textColour = colour_;
        glyph->shadowColour = shadowColour_;
        glyphs_.push_back(GlyphEntry{0, 0, glyph});
    }
}

void CHUDTextBlock::GiveBackGlyphs() {
    for (const GlyphEntry& entry : glyphs_) manager_.ReleaseGlyph(entry.glyph);
    glyphs_.clear();
}

void CHUDTextBlock::Layout() {
    // Placing the glyphs in lines, the text size and the alignment come with the rest of the layout.
    if (glyphs_.empty() && !text_.empty()) CreateGlyphs();
    layoutNeeded_ = 0;
}
