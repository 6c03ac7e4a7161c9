// Reading rich markup (ReadRichMarkup): the markup comes from other players and the server. Read so, it must
// be taken or refused as the parser alone takes or refuses it, give the same elements and attributes, and the
// same texts but for blanks at their edges.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <tinyxml.h>

#include "fuzz/FuzzInput.h"
#include "platform/XmlParseText.h"
#include "services/text/ReadRichMarkup.h"

namespace {

std::string WithoutEdgeBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool Same(const TiXmlNode* a, const TiXmlNode* b) {
    if (a->Type() != b->Type()) return false;
    if (const TiXmlText* text = a->ToText()) {
        if (text->CDATA()) return a->ValueStr() == b->ValueStr();
        return WithoutEdgeBlanks(a->ValueStr()) == WithoutEdgeBlanks(b->ValueStr());
    }
    if (a->ValueStr() != b->ValueStr()) return false;
    if (const TiXmlElement* e = a->ToElement()) {
        const TiXmlAttribute* x = e->FirstAttribute();
        const TiXmlAttribute* y = b->ToElement()->FirstAttribute();
        for (; x && y; x = x->Next(), y = y->Next())
            if (x->NameTStr() != y->NameTStr() || x->ValueStr() != y->ValueStr()) return false;
        if (x || y) return false;
    }
    const TiXmlNode* x = a->FirstChild();
    const TiXmlNode* y = b->FirstChild();
    for (; x && y; x = x->NextSibling(), y = y->NextSibling())
        if (!Same(x, y)) return false;
    return !x && !y;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::string markup = in.RestAsText();
    TiXmlDocument plain;
    plain.SetTabSize(0);
    plain.Parse(platform::XmlParseText(markup).c_str(), nullptr, TIXML_ENCODING_UTF8);
    TiXmlDocument rich;
    ReadRichMarkup(rich, markup);
    if (rich.Error() != plain.Error()) std::abort();
    if (!plain.Error() && !Same(&plain, &rich)) std::abort();
    return 0;
}
