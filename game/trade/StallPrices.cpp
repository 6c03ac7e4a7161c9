/*
 * Keeps a short list of remembered unit prices as "id-price" texts, newest first, and converts
 * prices for display. RememberPrice and LookUpPrice both read entries through ReadEntry, which
 * turns away malformed ones. SplitPrice and JoinPrice are opposites for amounts from 0 up.
 */
#include "game/trade/StallPrices.h"

#include <algorithm>
#include <limits>

#include "platform/Format.h"

namespace stall {

namespace {

// A whole decimal number of at most 32 bits; false for an empty text, other characters or an overflow.
bool ReadDecimal(const std::string& text, std::size_t begin, std::size_t end, std::int64_t& out) {
    // Ten digits are enough for the largest 32-bit value, 2147483647, and cannot overflow the
    // 64-bit sum. Longer texts fail even when they only have leading zeros.
    if (begin >= end || end - begin > 10) return false;
    std::int64_t value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    if (value > std::numeric_limits<std::int32_t>::max()) return false;
    out = value;
    return true;
}

// The template id and the price of an entry; false for an entry to skip.
bool ReadEntry(const std::string& entry, std::int64_t& templateId, std::int64_t& price) {
    // The text is split at the first dash, so "12--5" leaves "-5" as the price, which ReadDecimal
    // refuses.
    const std::size_t dash = entry.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= entry.size()) return false;
    return ReadDecimal(entry, 0, dash, templateId) && ReadDecimal(entry, dash + 1, entry.size(), price);
}

} // namespace

// Works on its own copy and returns it. Remembering item 7 at 250 in {"5-100", "7-200"} gives
// {"7-250", "5-100"}.
std::vector<std::string> RememberPrice(std::vector<std::string> list, std::int32_t itemTemplateId,
                                       std::int32_t unitPrice) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        std::int64_t id = 0, price = 0;
        if (ReadEntry(*it, id, price) && id == itemTemplateId) {
            list.erase(it);
            break;
        }
    }
    list.insert(list.begin(), platform::FormatNarrow("%d-%d", itemTemplateId, unitPrice));
    // New entries go to the front, so cutting the end drops the oldest.
    if (list.size() > kMaxRememberedPrices) list.resize(kMaxRememberedPrices);
    return list;
}

std::int32_t LookUpPrice(const std::vector<std::string>& list, std::int32_t itemTemplateId) {
    for (const std::string& entry : list) {
        std::int64_t id = 0, price = 0;
        // A stored price of 0 counts as not remembered, and the search goes on.
        if (ReadEntry(entry, id, price) && id == itemTemplateId && price != 0) return static_cast<std::int32_t>(price);
    }
    return 0;
}

// 1234567 splits into 123, 45 and 67; zero and negative prices give three zeros.
PriceParts SplitPrice(std::int32_t wen) {
    const std::uint32_t value = wen > 0 ? static_cast<std::uint32_t>(wen) : 0;
    return PriceParts{value / 10000, value / 100 % 100, value % 100};
}

bool JoinPrice(const PriceParts& parts, std::int32_t& wen) {
    // Parts may exceed 99, and the 64-bit sum cannot overflow for any 32-bit parts. On false the
    // output is untouched.
    const std::uint64_t sum = std::uint64_t{parts.ding} * 10000 + std::uint64_t{parts.liang} * 100 + parts.wen;
    if (sum > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    wen = static_cast<std::int32_t>(sum);
    return true;
}

// Totals below kMaxShownTotal pass unchanged; the comparison happens in 64 bits, before the
// narrowing cast.
std::uint32_t ClampShownTotal(std::uint64_t total) {
    return total > kMaxShownTotal - 1 ? kMaxShownTotal : static_cast<std::uint32_t>(total);
}

} // namespace stall
