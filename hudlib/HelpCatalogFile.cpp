/*
 * Parses the help tree with TinyXML and collects its catalogues in document order. A parse error
 * or a root with another name gives an empty list.
 */
#include "hudlib/HelpCatalogFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <tinyxml.h>

namespace {

// Accepts base-10 text only when strtoll consumes all of it: "12" gives 12, while "12a" and ""
// fail. out is written on success alone.
bool ParseId(const char* text, std::int32_t& out) {
    if (!text || !*text) return false;
    // strtoll reports overflow through errno but does not clear it, so an older error would reject
    // a good id.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0') return false;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

std::vector<HelpCatalog> ReadHelpCatalogs(const std::string& text) {
    std::vector<HelpCatalog> out;
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) return out;
    const TiXmlElement* root = document.RootElement();
    if (!root || std::strcmp(root->Value(), "Root") != 0) return out;
    for (const TiXmlElement* e = root->FirstChildElement("Catalog"); e; e = e->NextSiblingElement("Catalog")) {
        const char* name = e->Attribute("name");
        HelpCatalog catalog;
        if (!name || !ParseId(e->Attribute("id"), catalog.id)) continue;
        catalog.name = name;
        out.push_back(catalog);
    }
    return out;
}
