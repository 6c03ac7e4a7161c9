/*
 * Parses decimal integers from row attributes by hand, so that overlong numbers stop at the 32-bit
 * bounds instead of overflowing.
 */
#include "services/web/WebAnswerInt.h"

#include <limits>

#include "services/web/WebQueryAnswer.h"

bool ReadWebAnswerInt(const WebQueryRow& row, const std::string& name, std::int32_t& out) {
    if (!row.Has(name)) return false;
    const std::string& text = row.Get(name);
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    std::int64_t value = 0;
    // This is 2147483648, the magnitude of the lowest 32-bit value. So -9999999999 gives
    // -2147483648, while the same digits without the sign are lowered to 2147483647 further down.
    const std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) value = limit; // held; more digits change nothing
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
    out = static_cast<std::int32_t>(value);
    return true;
}

std::int32_t WebAnswerIntOr(const WebQueryRow& row, const std::string& name, std::int32_t fallback) {
    std::int32_t value = fallback;
    // The returned flag can be ignored, since a failed read leaves value at the fallback.
    ReadWebAnswerInt(row, name, value);
    return value;
}
