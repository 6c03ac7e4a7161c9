// Partner log answers: the input as the body of the log page's answer, read into log rows and, for goods
// rows, into goods entries. Whatever the bytes, a name stays within 35 bytes, the parameters within 1199,
// and neither ends inside a UTF-8 character.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/partner/PartnerLogGoods.h"
#include "game/partner/PartnerLogRow.h"
#include "services/web/WebQueryAnswer.h"

namespace {
bool EndsWhole(const std::string& text, const std::string& original) {
    return text.size() == original.size() || text.empty() ||
           (static_cast<unsigned char>(original[text.size()]) & 0xC0) != 0x80;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    WebQueryAnswer answer;
    if (!answer.Parse(body)) return 0;
    for (const WebQueryRow& raw : answer.Rows()) {
        const PartnerLogRow row = PartnerLogRow::FromRow(raw);
        if (row.name.size() > PartnerLogRow::kNameBytes || row.params.size() > PartnerLogRow::kParamBytes) std::abort();
        if (!EndsWhole(row.name, raw.Get("char_name")) || !EndsWhole(row.params, raw.Get("params"))) std::abort();
        if (row.type == PartnerLogRow::kGoodsTaken)
            for (const PartnerLogGoods::Entry& e : PartnerLogGoods::Parse(row.params)) (void)e.counts[3];
    }
    return 0;
}
