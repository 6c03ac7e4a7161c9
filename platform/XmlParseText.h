// The text handed to the XML parser. On a multi-byte UTF-8 sequence cut off by the end of the text
// the parser steps up to three bytes past the terminator and reads on from there (even taking what
// lies behind as part of the document); the copy made here carries zero bytes behind the text, so
// such a text ends where it ends and is refused as malformed.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline std::string XmlParseText(std::string_view text) {
    constexpr std::size_t kGuardBytes = 8;
    std::string padded;
    padded.reserve(text.size() + kGuardBytes);
    padded.assign(text.data(), text.size());
    padded.append(kGuardBytes, '\0');
    return padded;
}

} // namespace platform
