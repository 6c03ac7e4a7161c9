/*
 * Converts between narrow and wide text through the platform's converters, the code page being
 * picked by a flag or fixed by the function. The functions that fill a separate output from a
 * pointer or string return a constant 1, so their result says nothing about success. The in-place
 * pair goes from one narrow encoding to the other by way of wide text.
 */
#include "services/text/TextConversion.h"

#include <cstring>
#include <string_view>

#include "platform/Encoding.h"

namespace {

unsigned CodePage(bool utf8) {
    return utf8 ? platform::kCodePageUtf8 : platform::kCodePageSystem;
}

// The text up to its first terminator.
template <typename Char>
std::basic_string_view<Char> UpToTerminator(const std::basic_string<Char>& text) {
    // Built from a bare pointer, the view measures up to the first zero and leaves out anything
    // behind it. It points into `text`, which must outlive it unchanged.
    return std::basic_string_view<Char>(text.c_str());
}

} // namespace

int MultiByteToWide(const char* text, std::wstring& out, bool utf8) {
    if (text == nullptr) {
        out.clear();
        return 1;
    }
    out = platform::MultiByteToWideText(text, CodePage(utf8));
    return 1;
}

int WideToMultiByte(const wchar_t* text, std::string& out, bool utf8) {
    if (text == nullptr) {
        out.clear();
        return 1;
    }
    out = platform::WideToMultiByteText(text, CodePage(utf8));
    return 1;
}

int StringToWide(const std::string& text, std::wstring& out, bool utf8) {
    out = platform::MultiByteToWideText(UpToTerminator(text), CodePage(utf8));
    return 1;
}

int WideToString(const std::wstring& text, std::string& out, bool utf8) {
    out = platform::WideToMultiByteText(UpToTerminator(text), CodePage(utf8));
    return 1;
}

wchar_t FirstCharToWide(const char* text, bool utf8) {
    if (text == nullptr || text[0] == '\0') return 0;
    // Two bytes are taken whatever the text's length; the check above ensures that the second is
    // at least the terminator.
    const std::wstring wide = platform::MultiByteToWideText(std::string_view(text, 2), CodePage(utf8));
    // Where wchar_t has 32 bits, one element can hold a character that needs two UTF-16 units, so
    // both counts are checked.
    if (wide.size() != 1 || platform::Utf16Length(wide) != 1) return 0;
    return wide[0];
}

namespace {

int ConvertInPlace(std::string& text, unsigned from, unsigned to) {
    const std::string_view source = UpToTerminator(text);
    // `source` still views the buffer of `text`, so the result is built apart and assigned last.
    std::string converted;
    if (!source.empty()) {
        const std::wstring wide = platform::MultiByteToWideText(source, from);
        converted = platform::WideToMultiByteText(wide, to);
    }
    text = converted;
    return static_cast<int>(converted.size()) + 1;
}

} // namespace

int ConvertAnsiToUtf8(std::string& text) {
    return ConvertInPlace(text, platform::kCodePageSystem, platform::kCodePageUtf8);
}

int ConvertUtf8ToAnsi(std::string& text) {
    return ConvertInPlace(text, platform::kCodePageUtf8, platform::kCodePageSystem);
}

std::wstring& AnsiTextToWide(std::wstring& out, const std::string& text) {
    std::wstring wide = platform::MultiByteToWideText(text, platform::kCodePageSystem);
    std::size_t start = (!wide.empty() && wide[0] == L'\xFEFF') ? 1 : 0;
    const std::size_t terminator = wide.find(L'\0', start);
    const std::size_t end = terminator == std::wstring::npos ? wide.size() : terminator;
    // For U+FEFF, 'A', 0, 'B', start is 1 and end is 2, which leaves "A".
    out.assign(wide, start, end - start);
    return out;
}
