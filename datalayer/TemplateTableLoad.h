// The loading of a template table: the rows of "<folder>\<kind><ext>" read through a record reader.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "datalayer/DataHost.h"
#include "datalayer/DataLog.h"
#include "datalayer/TemplateTable.h"
#include "datalayer/XdsFile.h"
#include "datalayer/XdsRecordReader.h"

namespace datalayer {

// Rebuilds a table from one data file. The host supplies the text, XdsFile checks it and lists its
// rows, and the record reader turns each row into a T. Accepted rows gather in local containers
// that become the table's own only after the loop, so a missing or malformed file leaves the table
// empty. A row's index entry is its position in the vector, taken just before the row is appended.
// With a null key function duplicates are not checked and Find returns null, though Rows() is
// still filled.
template <class T>
void TemplateTable<T>::LoadKind(DataHost& host, const std::string& folder, const std::string& kind,
                                const std::string& ext, const XdsRecordReader<T>& reader, KeyFn key, CheckFn check,
                                bool logMissing) {
    Clear();
    const std::string name = folder + "\\" + kind + ext;
    std::string text;
    if (!host.ReadDataFile(name, text)) {
        if (logMissing) DataLog::Write(name + ": missing; no " + kind + " records");
        return;
    }
    XdsFile file;
    if (!file.Parse(name, text, kind)) return;
    std::vector<T> rows;
    std::unordered_map<std::uint64_t, std::size_t> seen;
    for (const TiXmlElement* row : file.Rows()) {
        T rec{};
        std::string error;
        if (!reader.Read(*row, rec, error) || (check && !check(rec, error))) {
            file.RefuseRow(*row, error);
            continue;
        }
        if (key) {
            const std::uint64_t k = key(rec);
            if (!seen.emplace(k, rows.size()).second) {
                file.RefuseRow(*row, "duplicate key " + std::to_string(k));
                continue;
            }
        }
        rows.push_back(std::move(rec));
    }
    rows_ = std::move(rows);
    if (key) index_ = std::move(seen);
}

} // namespace datalayer
