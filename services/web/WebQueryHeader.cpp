/*
 * Copies the attributes of the top-level "query" element into a plain struct;
 * WebQueryAnswer::Parse calls it before it collects the rows.
 */
#include "services/web/WebQueryHeader.h"

#include <cstdlib>

#include <tinyxml.h>

bool WebQuery_ReadQueryHeader(const TiXmlDocument& document, WebQueryHeader& header) {
    if (document.Error()) {
        return false;
    }
    const TiXmlElement* query = document.FirstChildElement("query");
    if (query == nullptr) {
        return false;
    }
    const char* date = query->Attribute("date");
    header.date = date != nullptr ? std::atoi(date) : 0;
    // Shared by the three reads below and copied only on success, so a missing attribute cannot
    // pick up the value of the one before it.
    int value = 0;
    if (query->QueryIntAttribute("page", &value) == TIXML_SUCCESS) header.page = value;
    if (query->QueryIntAttribute("limit", &value) == TIXML_SUCCESS) header.limit = value;
    if (query->QueryIntAttribute("amount", &value) == TIXML_SUCCESS) header.amount = value;
    const char* order = query->Attribute("order");
    header.order = order != nullptr ? order : "";
    return true;
}
