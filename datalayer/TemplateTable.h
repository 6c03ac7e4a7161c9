// The rows of one template kind, in file order, with an index by key. Rows are loaded once and never
// move afterwards, so callers may keep pointers to them until the data layer is freed.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "datalayer/DataHost.h"
#include "datalayer/DataLog.h"
#include "datalayer/XdsFile.h"
#include "datalayer/XdsRecordReader.h"

namespace datalayer {

template <class T>
class TemplateTable {
public:
    using KeyFn = std::uint64_t (*)(const T&);
    // Extra checks of a parsed row; false with a reason refuses it.
    using CheckFn = bool (*)(const T&, std::string& reason);

    // Loads "<folder>\<kind><ext>". A missing file leaves the kind empty (logged); refused rows and
    // rows whose key is already taken (the first one wins) are logged and skipped.
    void Load(DataHost& host, const std::string& folder, const std::string& kind, const std::string& ext,
              const XdsRecordReader<T>& reader, KeyFn key, CheckFn check = nullptr) {
        Clear();
        const std::string name = folder + "\\" + kind + ext;
        std::string text;
        if (!host.ReadDataFile(name, text)) {
            DataLog::Write(name + ": missing; no " + kind + " records");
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
        if (key)
            for (const T& r : rows_) index_.emplace(key(r), &r);
    }

    const T* Find(std::uint64_t key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : it->second;
    }
    const std::vector<T>& Rows() const { return rows_; }
    void Clear() {
        index_.clear();
        rows_.clear();
    }

private:
    std::vector<T> rows_;
    std::unordered_map<std::uint64_t, const T*> index_;
};

} // namespace datalayer
