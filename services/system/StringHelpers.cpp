/*
 * Replaces and splits texts by scanning from left to right with a position that must move past
 * each match. The splitters differ in whether they keep empty pieces and whether they clear the
 * list first.
 */
#include "services/system/StringHelpers.h"

#include <utility>

void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty()) return;
    std::size_t pos = 0;
    while ((pos = text.find(pattern.data(), pos, pattern.size())) != std::string::npos) {
        // The pattern and replacement must not be views into text, because this edit can move or
        // overwrite its storage.
        text.replace(pos, pattern.size(), replacement.data(), replacement.size());
        // Skipping the inserted text keeps a replacement such as "a" to "aa" from looping forever.
        pos += replacement.size();
    }
}

void EscapeXmlText(std::string& text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&apos;"},
    };
    for (const auto& entity : kEntities) ReplaceAll(text, entity.first, entity.second);
}

std::size_t SplitString(std::string_view text, std::vector<std::string>& out, char separator) {
    std::size_t start = 0;
    // "a,,b" gives "a", "" and "b", and an empty text still gives one empty piece.
    for (std::size_t pos = text.find(separator); pos != std::string_view::npos; pos = text.find(separator, start)) {
        out.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    out.emplace_back(text.substr(start));
    return out.size();
}

void SplitByDelimiters(const char* text, const char* delimiters, std::vector<std::string>& out) {
    if (text == nullptr) return;
    const std::string_view source(text);
    const std::string_view set(delimiters != nullptr ? delimiters : "");
    std::size_t pos = 0;
    // An empty delimiter set finds no end, so the whole text becomes one piece.
    while (pos < source.size()) {
        pos = source.find_first_not_of(set, pos);
        if (pos == std::string_view::npos) break;
        std::size_t end = source.find_first_of(set, pos);
        if (end == std::string_view::npos) end = source.size();
        out.emplace_back(source.substr(pos, end - pos));
        pos = end;
    }
}

void SplitByPattern(const char* text, const char* pattern, std::vector<std::string>& out) {
    if (text == nullptr) return;
    const std::string_view source(text);
    const std::string_view separator(pattern != nullptr ? pattern : "");
    // An empty pattern would match at start without ever moving it, so the loop below would not
    // end.
    if (separator.empty()) {
        out.emplace_back(source);
        return;
    }
    std::size_t start = 0;
    for (std::size_t pos = source.find(separator); pos != std::string_view::npos; pos = source.find(separator, start)) {
        out.emplace_back(source.substr(start, pos - start));
        // Matches do not overlap: "aaa" split by "aa" gives "" and "a".
        start = pos + separator.size();
    }
    out.emplace_back(source.substr(start));
}

void SplitTextW(std::vector<std::wstring>& out, std::wstring_view text, wchar_t separator) {
    // The text must not view a string of this list, since clearing destroys it.
    out.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::wstring_view::npos) end = text.size();
        if (end > start) out.emplace_back(text.substr(start, end - start));
        // After the last piece this makes start exceed the size, which ends the loop.
        start = end + 1;
    }
}
