/*
 * Turns the text of a web answer into a header, the attributes of its "query" element and a list
 * of rows, using TinyXML, and looks attributes up by linear search. Parse builds into locals and
 * fills the members only once nothing can be rejected any more, so a failed call leaves them empty
 * rather than half filled.
 */
#include "services/web/WebQueryAnswer.h"

#include <cstdlib>

#include <tinyxml.h>

#include "platform/XmlParseText.h"

bool WebQueryRow::Has(const std::string& name) const {
    for (const auto& attribute : attributes_) {
        if (attribute.first == name) return true;
    }
    return false;
}

const std::string& WebQueryRow::Get(const std::string& name) const {
    // Static, so that the returned reference stays valid after the call when the name is missing.
    static const std::string kEmpty;
    for (const auto& attribute : attributes_) {
        // The first match wins, because Add appends without looking for an equal name.
        if (attribute.first == name) return attribute.second;
    }
    return kEmpty;
}

int WebQueryRow::GetInt(const std::string& name) const {
    return std::atoi(Get(name).c_str());
}

namespace {

WebQueryRow ReadAttributes(const TiXmlElement& element) {
    WebQueryRow row;
    for (const TiXmlAttribute* a = element.FirstAttribute(); a != nullptr; a = a->Next()) {
        row.Add(a->Name() != nullptr ? a->Name() : "", a->Value() != nullptr ? a->Value() : "");
    }
    return row;
}

} // namespace

bool WebQueryAnswer::Parse(const std::string& body) {
    header_ = WebQueryHeader{};
    query_ = WebQueryRow{};
    rows_.clear();
    error_.clear();
    if (body.empty()) {
        return false;
    }
    TiXmlDocument document;
    document.Parse(platform::XmlParseText(body).c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error()) {
        error_ = document.ErrorDesc() != nullptr && *document.ErrorDesc() ? document.ErrorDesc() : "unreadable XML";
        return false;
    }
    WebQueryHeader header;
    if (!WebQuery_ReadQueryHeader(document, header)) {
        return false;
    }
    // Not null here: WebQuery_ReadQueryHeader returned true only after finding this same element.
    const TiXmlElement* query = document.FirstChildElement("query");
    std::vector<WebQueryRow> rows;
    for (const TiXmlElement* row = query->FirstChildElement("row"); row != nullptr;
         row = row->NextSiblingElement("row")) {
        rows.push_back(ReadAttributes(*row));
    }
    header_ = std::move(header);
    query_ = ReadAttributes(*query);
    rows_ = std::move(rows);
    return true;
}
