// One data file: an XML document whose root element is <xds kind="..."> and whose records are its
// <row> children, in file order. Refusals are logged as "<file>:<line>: <reason>".
#pragma once

#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

namespace datalayer {

class XdsFile {
public:
    // Parses the text of `fileName`; false (and a log line) when it is not XML or not a data file of
    // the expected kind.
    bool Parse(const std::string& fileName, const std::string& text, const std::string& kind);

    const std::vector<const TiXmlElement*>& Rows() const { return rows_; }
    const std::string& FileName() const { return fileName_; }

    // Logs that a row was refused and skipped.
    void RefuseRow(const TiXmlElement& row, const std::string& reason) const;
    void Refuse(int line, const std::string& reason) const;

private:
    // The line of a node of the document, or of its parse error when it has no node.
    int LineOf(const TiXmlNode* node) const;

    // Parsed without TinyXML's line and column bookkeeping, which walks the text behind every node; the
    // lines a refusal names come from a second parse of the same text with it (`lines_`), made only for a
    // file that refuses something.
    TiXmlDocument doc_;
    std::string text_;
    mutable std::unique_ptr<TiXmlDocument> lines_;
    std::string fileName_;
    std::vector<const TiXmlElement*> rows_;
};

} // namespace datalayer
