// Splitting, replacing and XML escaping of texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Replaces every occurrence of the pattern from the left, resuming after each inserted replacement (a
// replacement holding the pattern is not replaced again). An empty pattern changes nothing.
void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement);
// Escapes & < > " ' as entities, the ampersand first (so "&lt;" becomes "&amp;lt;").
void EscapeXmlText(std::string& text);

// Appends every piece between separators, empty pieces included, and always the piece after the last
// separator. The list is not cleared. Returns the list's new size.
std::size_t SplitString(std::string_view text, std::vector<std::string>& out, char separator);
// Appends the pieces between any of the delimiter characters; empty pieces are dropped. Null text:
// nothing.
void SplitByDelimiters(const char* text, const char* delimiters, std::vector<std::string>& out);
// Appends the pieces between occurrences of the whole pattern, empty ones included, then the rest after
// the last occurrence. Null text: nothing; an empty pattern: the whole text as the only piece.
void SplitByPattern(const char* text, const char* pattern, std::vector<std::string>& out);
// Clears the list, then the pieces between separators with empty pieces dropped.
void SplitTextW(std::vector<std::wstring>& out, std::wstring_view text, wchar_t separator);
