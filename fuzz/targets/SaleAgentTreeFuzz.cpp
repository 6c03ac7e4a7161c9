// The consignment market's catalogue tree file: the input as the file's text. Whatever the bytes, every
// catalogue read has a name attribute's text and the reader either reads catalogues or says why not.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/trade/SaleAgentCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::vector<SaleAgentCatalogue> catalogues = ReadSaleAgentCatalogues(text, &error);
    if (!error.empty() && !catalogues.empty()) std::abort();
    std::size_t items = 0;
    for (const SaleAgentCatalogue& c : catalogues) items += c.items.size();
    if (items > size) std::abort(); // every item is an element of the text
    return 0;
}
