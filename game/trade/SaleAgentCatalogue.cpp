/*
 * Parses the catalogue text with TinyXML and walks the tree once, filling a flat list of
 * catalogues that each own their items. A parse error or a wrong root ends the reading early with
 * an empty list.
 */
#include "game/trade/SaleAgentCatalogue.h"

#include <tinyxml.h>

#include <cstdlib>

#include "platform/XmlParseText.h"

namespace {

// A missing attribute reads 0. A number wider than 32 bits keeps its low 32, so "4294967297" gives
// 1.
std::int32_t IdOf(const TiXmlElement* element) {
    const char* text = element->Attribute("id");
    if (!text) return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::strtoll(text, nullptr, 10)));
}

} // namespace

std::vector<SaleAgentCatalogue> ReadSaleAgentCatalogues(const std::string& text, std::string* error) {
    std::vector<SaleAgentCatalogue> catalogues;
    TiXmlDocument document;
    document.Parse(platform::XmlParseText(text).c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        if (error) *error = document.ErrorDesc() ? document.ErrorDesc() : "malformed";
        return catalogues;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != "SaleAgent") {
        if (error) *error = "no root SaleAgent";
        return catalogues;
    }
    for (const TiXmlElement* c = root->FirstChildElement("Catalog"); c; c = c->NextSiblingElement("Catalog")) {
        if (const char* name = c->Attribute("name")) catalogues.push_back(SaleAgentCatalogue{name, IdOf(c), {}});
        // Items are added to the last catalogue, and calling back() on an empty list would be
        // undefined.
        if (catalogues.empty()) continue;
        for (const TiXmlElement* i = c->FirstChildElement("Item"); i; i = i->NextSiblingElement("Item")) {
            const char* name = i->Attribute("name");
            catalogues.back().items.push_back(SaleAgentCatalogueItem{name ? name : "", IdOf(i)});
        }
    }
    return catalogues;
}
