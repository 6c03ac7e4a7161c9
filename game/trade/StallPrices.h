// The stall's money rules that the own stall page and its unit-price dialog share: the remembered unit
// prices of the account profile (entries "<item template id>-<unit price>", newest first, at most 30), the
// ding, liang and wen parts of a price (1 ding = 100 liang = 10000 wen) and the clamp of the shown money
// totals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stall {

constexpr std::size_t kMaxRememberedPrices = 30;
constexpr std::uint32_t kMaxShownTotal = 99999999;

// The list with the template's price put first: an older entry of the template is removed, the list is cut
// to the newest 30.
std::vector<std::string> RememberPrice(std::vector<std::string> list, std::int32_t itemTemplateId,
                                       std::int32_t unitPrice);

// The first entry of the template with a non-zero price; 0 when none. Entries that do not read as two
// decimal numbers around the first "-" (one starting or ending with it, letters, a number beyond 32 bits)
// are skipped.
std::int32_t LookUpPrice(const std::vector<std::string>& list, std::int32_t itemTemplateId);

struct PriceParts {
    std::uint32_t ding = 0;
    std::uint32_t liang = 0;
    std::uint32_t wen = 0;
};

// 123456 wen: 12 ding, 34 liang, 56 wen.
PriceParts SplitPrice(std::int32_t wen);
// ding x 10000 + liang x 100 + wen; false when the sum does not fit a non-negative 32-bit price.
bool JoinPrice(const PriceParts& parts, std::int32_t& wen);

// A money total as the page shows it: 99999999 for anything above 99999998 (also beyond 32 bits).
std::uint32_t ClampShownTotal(std::uint64_t total);

} // namespace stall
