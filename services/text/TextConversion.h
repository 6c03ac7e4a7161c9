// Conversions between the system code page (GBK by default), UTF-8 and wide text. The `utf8` flag
// selects UTF-8; otherwise the system code page is used. A text that cannot be converted gives an empty
// result, which callers cannot tell from an empty input.
#pragma once

#include <string>

// Null-terminated narrow text -> wide. Always 1.
int MultiByteToWide(const char* text, std::wstring& out, bool utf8);
// Null-terminated wide text -> narrow. Always 1.
int WideToMultiByte(const wchar_t* text, std::string& out, bool utf8);
// The same on string objects (their text up to the first terminator).
int StringToWide(const std::string& text, std::wstring& out, bool utf8);
int WideToString(const std::wstring& text, std::string& out, bool utf8);

// The character that the first two bytes make up (a lead and a trail byte), or 0 when those two bytes do
// not convert into exactly one UTF-16 unit (an empty text gives 0).
wchar_t FirstCharToWide(const char* text, bool utf8);

// In place: system code page -> UTF-8, and back. The result is the byte count of the converted text
// including its terminator (1 when the text could not be converted; the text is then emptied).
int ConvertAnsiToUtf8(std::string& text);
int ConvertUtf8ToAnsi(std::string& text);

// The whole string (its counted length) from the system code page to wide, with a leading byte-order
// mark U+FEFF removed; the result ends at its first terminator.
std::wstring& AnsiTextToWide(std::wstring& out, const std::string& text);
