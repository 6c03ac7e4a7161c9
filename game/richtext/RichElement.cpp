/*
 * Measures text in half-width units, where "a" counts 1 and unit 257 counts 2, and finds an
 * element's document through its paragraph.
 */
#include "game/richtext/RichElement.h"

#include "game/richtext/RichParagraph.h"

int RichElement::TextLength(const std::wstring& text) {
    int length = 0;
    for (wchar_t c : text) length += (static_cast<std::uint32_t>(c) <= 256) ? 1 : 2;
    return length;
}

RichDocument* RichElement::GetDocument() const {
    return paragraph_ ? paragraph_->GetDocument() : nullptr;
}
