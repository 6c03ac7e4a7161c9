// Entries of the list fields of template records. A record keeps a list only as long as its data row
// wrote it; the entries it did not write read as 0 or as an empty text.
#pragma once

#include <string>
#include <vector>

namespace datalayer {

template <class V>
V ListValue(const std::vector<V>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : V{};
}

inline const std::string& ListText(const std::vector<std::string>& list, int i) {
    static const std::string empty;
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : empty;
}

} // namespace datalayer
