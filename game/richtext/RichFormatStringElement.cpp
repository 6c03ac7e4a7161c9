/*
 * Holds one string twice, as the template and as the shown text. SetText replaces only the shown
 * one and rebuilds the parts from it, so the template stays available for formatting again.
 */
#include "game/richtext/RichFormatStringElement.h"

#include "game/richtext/RichMarkup.h"
#include "hudlib/CHUDFontStyle.h"
#include "services/text/TextConversion.h"

void RichFormatStringElement::Init(const std::wstring& text, const CHUDFontStyle* font, RichParagraph* paragraph) {
    typeId_ = kFormatString;
    paragraph_ = paragraph;
    font_ = font;
    color_ = 0xFFFFFFFF;
    template_ = shown_ = text;
    size_ = HUD_SIZE();
    BuildParts(shown_);
}

void RichFormatStringElement::SetText(const std::wstring& text) {
    shown_ = text;
    BuildParts(shown_);
}

std::string RichFormatStringElement::GetMarkup() const {
    std::wstring escaped = shown_;
    // Works on a copy, and must come before the markup call, which puts the text between its tags
    // as it is.
    XmlEscape(escaped);
    std::string text;
    WideToString(escaped, text, true);
    std::string out;
    RichMarkup_FormatString(out, 0, text, id_, color_, font_ ? font_->id : 10000);
    return out;
}
