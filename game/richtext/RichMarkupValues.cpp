#include "game/richtext/RichMarkupValues.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <tinyxml.h>

#include "services/text/TextConversion.h"

namespace RichMarkupValues {

int Lenient(const TiXmlElement* element, const char* name, int fallback) {
    const char* value = element->Attribute(name);
    if (!value) return fallback;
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
