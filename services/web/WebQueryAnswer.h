// A web query answer parsed from its XML: the "query" header and its "row" children, each row keeping
// its attributes in document order. Workers parse; owners read the rows they know on the engine thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/web/WebQueryHeader.h"

class WebQueryRow {
public:
    void Add(std::string name, std::string value) { attributes_.emplace_back(std::move(name), std::move(value)); }
    bool Has(const std::string& name) const;
    // The attribute's text; empty when missing.
    const std::string& Get(const std::string& name) const;
    // atoi of the attribute; 0 when missing.
    int GetInt(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& Attributes() const { return attributes_; }

private:
    std::vector<std::pair<std::string, std::string>> attributes_;
};

class WebQueryAnswer {
public:
    // False when the body does not parse or has no top-level "query" element (answer left empty).
    bool Parse(const std::string& body);

    const WebQueryHeader& Header() const { return header_; }
    const std::vector<WebQueryRow>& Rows() const { return rows_; }
    // Attributes of the "query" element itself (some pages carry their own, e.g. "question").
    const WebQueryRow& QueryAttributes() const { return query_; }
    // The XML reader's description when the last body was not well-formed; empty otherwise (also when it
    // parsed but had no "query").
    const std::string& Error() const { return error_; }

private:
    WebQueryHeader header_;
    WebQueryRow query_;
    std::vector<WebQueryRow> rows_;
    std::string error_;
};
