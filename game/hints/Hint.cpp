/*
 * These helpers turn a string or a UI string key into one paragraph of tooltip markup. The key
 * methods build the wide text first and hand it to TextLine. All the methods here share the one
 * builder, so anything a caller has already added to it lands in front of the next line. The `out`
 * pointer is returned so that a call can be appended directly.
 */
#include "game/hints/Hint.h"

#include "game/hints/HintText.h"

Hint::~Hint() = default;

std::string* Hint::TextLine(std::string* out, const std::wstring& text, std::uint32_t color) {
    // The font style is fixed here, so names, which use kNameFontStyle, have to be added to the
    // builder directly.
    builder.AddTextW(text, color, kFontStyle);
    builder.TakeParagraph(*out);
    return out;
}

std::string* Hint::TextLineA(std::string* out, const std::string& utf8, std::uint32_t color) {
    builder.AddText(utf8, color, kFontStyle);
    builder.TakeParagraph(*out);
    return out;
}

std::string* Hint::KeyLine(std::string* out, const char* key, std::uint32_t color) {
    return TextLine(out, GetHUDString(key), color);
}

std::string* Hint::KeyIntLine(std::string* out, const char* key, std::int64_t value, std::uint32_t color) {
    return TextLine(out, hints::FormatKeyW(key, value), color);
}

std::string* Hint::KeyInt2Line(std::string* out, const char* key, std::int32_t a, std::int32_t b, std::uint32_t color) {
    return TextLine(out, hints::FormatKeyW(key, a, b), color);
}

std::string* Hint::KeyFloat2Line(std::string* out, const char* key, float a, float b, std::uint32_t color) {
    return TextLine(out, hints::FormatKeyW(key, static_cast<double>(a), static_cast<double>(b)), color);
}

std::string* Hint::KeyFloatLine(std::string* out, const char* key, float a, std::uint32_t color) {
    return TextLine(out, hints::FormatKeyW(key, static_cast<double>(a)), color);
}

std::string* Hint::SeparatorLine(std::string* out) {
    builder.AddImageAutoSize(kSeparatorImage);
    builder.TakeParagraph(*out);
    return out;
}
