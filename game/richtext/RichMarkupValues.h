// The value forms of the rich-text markup's attributes.
#pragma once

#include <cstdint>
#include <string>

class TiXmlElement;

namespace RichMarkupValues {

// Leading blanks, an optional sign and digits up to the first other character; no digits read 0; an absent
// attribute gives the default.
int Lenient(const TiXmlElement* element, const char* name, int fallback);
// Read with "%d"; a value that does not begin with a number keeps the default.
int Strict(const TiXmlElement* element, const char* name, int fallback);
// "0x" and hexadecimal digits; anything else keeps the default 0xFFFFFFFF.
std::uint32_t Color(const TiXmlElement* element, const char* name);
// The attribute's text, or null when absent.
const char* Text(const TiXmlElement* element, const char* name);
// The element's text content converted to UTF-16 ("" without content).
std::wstring Content(const TiXmlElement* element);

} // namespace RichMarkupValues
