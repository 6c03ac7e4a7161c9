#include "services/text/FormatText.h"

namespace {

// The text a terminated buffer of kFormatTextLimit + 1 elements would hold.
template <typename String>
void AssignCut(String& out, const String& formatted) {
    std::size_t length = formatted.size() < kFormatTextLimit ? formatted.size() : kFormatTextLimit;
    const std::size_t terminator = formatted.find(typename String::value_type(0));
    if (terminator < length) length = terminator;
    out.assign(formatted, 0, length);
}

} // namespace

std::wstring& FormatTextWArgs(std::wstring& out, std::wstring_view format, const platform::FormatArg* args,
                              std::size_t count) {
    // Formatted first, assigned after: the format may view the out string's own text.
    const std::wstring formatted = platform::FormatWideArgs(format, args, count);
    AssignCut(out, formatted);
    return out;
}

std::string& FormatTextAArgs(std::string& out, std::string_view format, const platform::FormatArg* args,
                             std::size_t count) {
    const std::string formatted = platform::FormatNarrowArgs(format, args, count);
    AssignCut(out, formatted);
    return out;
}
