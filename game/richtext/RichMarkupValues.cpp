/*
 * Turns the attribute strings and the text content of a TinyXML element into numbers, colours and
 * wide text. Each function reads the element afresh and shares no state with the others; the two
 * integer readers differ in what a malformed value gives, and that decides which one suits a
 * caller.
 */
#include "game/richtext/RichMarkupValues.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <tinyxml.h>

#include "services/text/TextConversion.h"

namespace RichMarkupValues {

int Lenient(const TiXmlElement* element, const char* name, int fallback) {
    const char* value = element->Attribute(name);
    if (!value) return fallback;
    // A value without digits does not give the fallback: "abc" reads 0, "12px" reads 12.
    return static_cast<int>(std::strtol(value, nullptr, 10));
}

int Strict(const TiXmlElement* element, const char* name, int fallback) {
    const char* value = element->Attribute(name);
    int result = 0;
    if (value && std::sscanf(value, "%d", &result) == 1) return result;
    return fallback;
}

std::uint32_t Color(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    if (!value) return 0xFFFFFFFF;
    // The usual "0x" and up to eight hex digits, read here; anything else as the scan reads it.
    // (The scan would take a second "0x" after the first as the number's own.)
    if (value[0] == '0' && value[1] == 'x' && std::isxdigit(static_cast<unsigned char>(value[2])) &&
        !(value[2] == '0' && (value[3] == 'x' || value[3] == 'X'))) {
        std::uint32_t digits = 0;
        int count = 0;
        const char* p = value + 2;
        // Runs to a ninth digit at most: count is then 9, digits has lost its top bits and the
        // scan below takes over. "0xFF80" ends with count 4 and gives 0xFF80.
        for (; std::isxdigit(static_cast<unsigned char>(*p)) && count <= 8; ++p, ++count) {
            const char c = *p;
            // Setting bit 0x20 folds a capital to lower case: 'B' becomes 'b', which gives 11.
            digits = (digits << 4) | static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        if (count <= 8) return digits;
    }
    unsigned int result = 0;
    if (value && std::strncmp(value, "0x", 2) == 0 && std::sscanf(value, "0x%x", &result) == 1) return result;
    return 0xFFFFFFFF;
}

const char* Text(const TiXmlElement* element, const char* name) {
    return element->Attribute(name);
}

std::wstring Content(const TiXmlElement* element) {
    std::wstring out;
    const char* text = element->GetText();
    if (text) StringToWide(text, out, true);
    return out;
}

} // namespace RichMarkupValues
