// Text encodings: GBK (the system code page, 936 by default), UTF-8, wide (wchar_t, UTF-32 on Linux)
// and UTF-16 at the edges that count or store UTF-16 units. Code-page conversions go through iconv,
// never through the process locale; UTF-16 is converted directly. As the system's converter does without
// its error flag: a byte that starts no valid sequence (or an invalid wide character) becomes U+FFFD in
// wide and UTF-16 text, a character the target code page cannot hold becomes "?" (U+FFFD in UTF-8), and
// the rest of the text is kept; a text cut inside a character keeps what comes before the cut. Safe to
// call from any thread.
#pragma once

#include <string>
#include <string_view>

namespace platform {

constexpr unsigned kCodePageSystem = 0; // "the system code page" (CP_ACP)
constexpr unsigned kCodePageGbk = 936;
constexpr unsigned kCodePageUtf8 = 65001;

// The code page that kCodePageSystem stands for (a setting, default 936).
unsigned SystemCodePage();
void SetSystemCodePage(unsigned codePage);

// Multi-byte (code page, or kCodePageSystem) <-> wide. Empty only for an unknown code page.
std::wstring MultiByteToWideText(std::string_view text, unsigned codePage);
std::string WideToMultiByteText(std::wstring_view text, unsigned codePage);

std::wstring GbkToWide(std::string_view gbk); // system code page
std::string WideToGbk(std::wstring_view wide);
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

// UTF-16 edges.
std::u16string WideToUtf16(std::wstring_view wide);
std::wstring Utf16ToWide(std::u16string_view utf16);
std::size_t Utf16Length(std::wstring_view wide); // UTF-16 code units the text needs
// Little-endian UTF-16 bytes (no terminator, no BOM) and back.
std::string WideToUtf16LeBytes(std::wstring_view wide);
std::wstring Utf16LeBytesToWide(std::string_view bytes);

// True when `c` is a GBK lead byte (0x81..0xFE).
bool IsGbkLeadByte(unsigned char c);

} // namespace platform
