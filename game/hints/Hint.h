// The root of every tooltip builder: produces the markup of a tooltip body as a run of paragraphs, and the
// shared one-paragraph lines that look a key up in the UI string table.
#pragma once

#include <cstdint>
#include <string>

#include "game/richtext/RichTextBuilder.h"

class Hint {
public:
    // Fixed colours of the tooltip lines (32-bit ARGB).
    static constexpr std::uint32_t kWhite = 0xFFFFFFFF;
    static constexpr std::uint32_t kRed = 0xFFFF0000;
    static constexpr std::uint32_t kGreen = 0xFF00FF00;
    static constexpr std::uint32_t kYellow = 0xFFFFFF00;
    static constexpr std::uint32_t kGold = 0xFFFFCC00;
    static constexpr std::uint32_t kGrey = 0xFFBFBFBF;
    static constexpr std::uint32_t kViolet = 0xFF9966FF;
    static constexpr std::uint32_t kLightBlue = 0xFF00B0F0;
    static constexpr int kFontStyle = 10000;     // every line but names
    static constexpr int kNameFontStyle = 1008;  // names and titles
    static constexpr int kSeparatorImage = 2188; // the separator line's picture

    Hint() = default;
    virtual ~Hint();
    Hint(const Hint&) = delete;
    Hint& operator=(const Hint&) = delete;

    // The builder's markup (a run of paragraphs, or empty) into out.
    virtual std::string* GetText(std::string* out) = 0;

    // One paragraph each into out: the key's text unchanged, or used as a format with the values (64-bit
    // integer; two 32-bit integers; two floats or one float passed as doubles).
    std::string* KeyLine(std::string* out, const char* key, std::uint32_t color);
    std::string* KeyIntLine(std::string* out, const char* key, std::int64_t value, std::uint32_t color);
    std::string* KeyInt2Line(std::string* out, const char* key, std::int32_t a, std::int32_t b, std::uint32_t color);
    std::string* KeyFloat2Line(std::string* out, const char* key, float a, float b, std::uint32_t color);
    std::string* KeyFloatLine(std::string* out, const char* key, float a, std::uint32_t color);
    // One paragraph holding only the separator picture at its natural size.
    std::string* SeparatorLine(std::string* out);

protected:
    // Appends the wide text as one String element and takes the builder as one paragraph into out.
    std::string* TextLine(std::string* out, const std::wstring& text, std::uint32_t color);
    std::string* TextLineA(std::string* out, const std::string& utf8, std::uint32_t color);

    // Accumulates the current line; taking a paragraph empties it.
    RichTextBuilder builder;
};
