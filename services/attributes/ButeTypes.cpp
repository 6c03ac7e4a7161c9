/*
 * Orders two NUL-terminated strings by their lower-cased unsigned bytes; a string that is a prefix
 * of the other sorts first.
 */
#include "services/attributes/ButeTypes.h"

#include "platform/AsciiCase.h"
int ButeCompareNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const auto ca = static_cast<unsigned char>(platform::LowerAscii(*a));
        const auto cb = static_cast<unsigned char>(platform::LowerAscii(*b));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}
