/*
 * Orders two texts and reports 0, 1 or 2 instead of a signed result. The wide entry point compares
 * the GBK bytes of both texts, or the wide texts themselves when either cannot be converted. The
 * narrow one compares the bytes it is given, without converting them.
 */
#include "services/system/TextCompare.h"

#include <cstring>

#include "platform/Encoding.h"

namespace {

// 0 less, 1 equal, 2 greater; units compared as unsigned values.
template <typename Unit>
int Order(const Unit* a, std::size_t lengthA, const Unit* b, std::size_t lengthB) {
    const std::size_t common = lengthA < lengthB ? lengthA : lengthB;
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? 0 : 2;
    }
    // The shared part matched, so length decides and the shorter text sorts first: "ab" against
    // "abc" gives 0.
    if (lengthA == lengthB) return 1;
    return lengthA < lengthB ? 0 : 2;
}

int OrderBytes(const std::string& a, const std::string& b) {
    return Order(reinterpret_cast<const unsigned char*>(a.data()), a.size(),
                 reinterpret_cast<const unsigned char*>(b.data()), b.size());
}

} // namespace

int CompareTextW(const std::wstring& a, const std::wstring& b) {
    const std::string gbkA = platform::WideToGbk(a);
    const std::string gbkB = platform::WideToGbk(b);
    // An empty result from a non-empty text marks a failed conversion; an empty text counts as
    // converted.
    const bool convertedA = a.empty() || !gbkA.empty();
    const bool convertedB = b.empty() || !gbkB.empty();
    if (convertedA && convertedB) return OrderBytes(gbkA, gbkB);
    // A character outside the code page: fall back to the characters' code points.
    const int order = a.compare(b);
    return order < 0 ? 0 : (order == 0 ? 1 : 2);
}

int CompareTextA(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return 2;
    return Order(reinterpret_cast<const unsigned char*>(a), std::strlen(a), reinterpret_cast<const unsigned char*>(b),
                 std::strlen(b));
}
