// The goods of a partner log row of type 6: entries separated by ";", fields by ","; an entry of 7 fields is
// [product id][naza][experience][four item counts]. Its text joins six pieces (naza, experience, the four
// items), a separator standing only between two neighbouring non-empty pieces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PartnerLogGoods {
public:
    struct Entry {
        std::int32_t productId = 0;
        std::int32_t naza = 0;
        std::int32_t experience = 0;
        std::int32_t counts[4] = {};
    };

    // The entries of the parameters text, entries of other than 7 fields skipped.
    static std::vector<Entry> Parse(const std::string& params);
    // The six pieces joined; `separator` only between two neighbouring non-empty pieces.
    static std::string Join(const std::vector<std::string>& pieces, const std::string& separator);
};
