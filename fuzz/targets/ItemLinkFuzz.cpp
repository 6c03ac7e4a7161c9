// Signed item-link data: the first byte chooses the kind (-1 to 8) and the mode. Decoding: the rest as link
// data; what decodes encodes again. Round trip: the rest as a record of the kind, encoded and decoded back
// to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "game/richtext/ItemLinkData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::uint8_t first = in.Byte();
    const int kind = static_cast<int>(first % 10) - 1;
    const bool roundTrip = (first / 10) % 2 == 1;
    const std::size_t recordSize = ItemLinkData::RecordSize(kind);
    std::vector<std::uint8_t> out(ItemLinkData::kRecordCapacity);
    if (!roundTrip) {
        const std::string text = in.RestAsText();
        if (ItemLinkData::Decode(kind, text, out.data())) {
            if (recordSize == 0) std::abort();
            std::string again;
            if (!ItemLinkData::Encode(kind, out.data(), again)) std::abort();
        }
        return 0;
    }
    std::vector<std::uint8_t> record = in.Rest();
    record.resize(ItemLinkData::kRecordCapacity, 0);
    std::string encoded;
    if (!ItemLinkData::Encode(kind, record.data(), encoded)) {
        if (recordSize != 0) std::abort();
        return 0;
    }
    if (!ItemLinkData::Decode(kind, encoded, out.data())) std::abort();
    if (std::memcmp(out.data(), record.data(), recordSize) != 0) std::abort();
    (void)ItemLinkData::TemplateId(kind, out.data());
    return 0;
}
