/*
 * Reads goods entries by splitting the text twice, first into entries and then into fields, and
 * joins display pieces back into one line. Parse and Join do not depend on each other.
 */
#include "game/partner/PartnerLogGoods.h"

#include <cstdlib>

namespace {

// Empty parts are kept: "a;;b" gives three, and an empty text gives one. Parse relies on its field
// count to drop the empty entries this produces.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Text without leading digits becomes 0, so a malformed field does not discard its entry.
std::int32_t Number(const std::string& s) {
    return static_cast<std::int32_t>(std::strtol(s.c_str(), nullptr, 10));
}

} // namespace

std::vector<PartnerLogGoods::Entry> PartnerLogGoods::Parse(const std::string& params) {
    std::vector<Entry> entries;
    for (const std::string& piece : Split(params, ';')) {
        const std::vector<std::string> f = Split(piece, ',');
        if (f.size() != 7) continue;
        Entry e;
        e.productId = Number(f[0]);
        e.naza = Number(f[1]);
        e.experience = Number(f[2]);
        for (int i = 0; i < 4; ++i) e.counts[i] = Number(f[3 + static_cast<std::size_t>(i)]);
        entries.push_back(e);
    }
    return entries;
}

std::string PartnerLogGoods::Join(const std::vector<std::string>& pieces, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Only direct neighbours are compared, so "a", "", "b" joins to "ab" without a separator.
        if (i > 0 && !pieces[i - 1].empty() && !pieces[i].empty()) text += separator;
        text += pieces[i];
    }
    return text;
}
