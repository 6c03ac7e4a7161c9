/*
 * Cuts a text at its commas and turns each piece into a 32-bit id, keeping order and duplicates.
 */
#include "game/hints/ParseIdList.h"

#include <cctype>
#include <cstdint>

namespace {

// Leading blanks, an optional sign, then digits, as atoi reads them; values beyond 32 bits stop at the end
// of the range.
std::int64_t LeadingInteger(const std::string& piece) {
    std::size_t i = 0;
    while (i < piece.size() && std::isspace(static_cast<unsigned char>(piece[i]))) ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) negative = piece[i++] == '-';
    std::int64_t value = 0;
    // Digits stop being added once the value passes INT32_MAX, so it stays below 2.2e10 and cannot
    // overflow 64 bits before the clamp.
    for (; i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i])); ++i)
        if (value <= INT32_MAX) value = value * 10 + (piece[i] - '0');
    if (value > INT32_MAX) value = negative ? -static_cast<std::int64_t>(INT32_MAX) - 1 : INT32_MAX;
    else if (negative) value = -value;
    return value;
}

} // namespace

std::vector<std::int32_t> ParseIdList(const std::string& text) {
    std::vector<std::int32_t> ids;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const std::int64_t value = LeadingInteger(text.substr(start, comma - start));
        if (value >= 0) ids.push_back(static_cast<std::int32_t>(value));
        // Steps past the comma. Without one, start becomes size + 1 and the loop ends: "3,,5"
        // gives 3, 0, 5.
        start = comma + 1;
    }
    return ids;
}
