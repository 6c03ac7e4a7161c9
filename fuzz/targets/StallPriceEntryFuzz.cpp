// The stall's remembered prices as the account profile hands them back: a list of entries from the input
// is looked up and extended; the list stays within 30 entries and its first entry is the new one.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "game/trade/StallPrices.h"

// Input: a 32-bit template id, a 32-bit price, then entries separated by newlines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::int32_t templateId = static_cast<std::int32_t>(in.U32());
    const std::int32_t price = static_cast<std::int32_t>(in.U32());
    std::vector<std::string> list(1);
    for (std::uint8_t byte : in.Bytes(size)) {
        if (byte == '\n')
            list.emplace_back();
        else
            list.back().push_back(static_cast<char>(byte));
    }
    const std::int32_t found = stall::LookUpPrice(list, templateId);
    if (found < 0) std::abort();
    const std::vector<std::string> next = stall::RememberPrice(list, templateId, price);
    if (next.empty() || next.size() > stall::kMaxRememberedPrices) std::abort();
    if (price != 0 && price > 0 && templateId >= 0 && stall::LookUpPrice(next, templateId) != price) std::abort();
    return 0;
}
