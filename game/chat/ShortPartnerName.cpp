#include "game/chat/ShortPartnerName.h"

#include "platform/Encoding.h"

namespace {

constexpr std::size_t kColumns = 8;

// Both bytes with the top bit set: a double-byte character starts at `at`.
bool DoubleByteAt(const std::string& bytes, std::size_t at) {
    return at + 1 < bytes.size() && (static_cast<unsigned char>(bytes[at]) & 0x80) &&
           (static_cast<unsigned char>(bytes[at + 1]) & 0x80);
}

} // namespace

std::wstring ShortPartnerName(const std::string& utf8Name) {
    // The columns are counted on the system code page's bytes, not on UTF-8.
    const std::string bytes =
        platform::WideToMultiByteText(platform::Utf8ToWide(utf8Name), platform::kCodePageSystem);
    std::string shown;
    const std::size_t n = bytes.size();
    if (n < kColumns) {
        const std::size_t before = (kColumns - n) / 2;
        shown = std::string(before, ' ') + bytes + std::string(kColumns - n - before, ' ');
    } else if (n == kColumns) {
        shown = bytes;
    } else {
        std::size_t at = 0;
        while (at < 4) at += DoubleByteAt(bytes, at) ? 2 : 1;
        if (at == 4 && DoubleByteAt(bytes, 4))
            shown = bytes.substr(0, 6) + "..";
        else if (DoubleByteAt(bytes, 5))
            shown = bytes.substr(0, 5) + "...";
        else
            shown = bytes.substr(0, 6) + "..";
    }
    return platform::MultiByteToWideText(shown, platform::kCodePageSystem);
}
