// The rows of one template kind, in file order, with an index by key. Rows are loaded once and never
// move afterwards, so callers may keep pointers to them until the data layer is freed.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace datalayer {

class DataHost;
template <class T>
class XdsRecordReader;

// The loading is defined in TemplateTableLoad.h, which only the sources that load tables include: the file
// reader and its XML parser stay out of the many sources that only read the rows.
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
        LoadKind(host, folder, kind, ext, reader, key, check, true);
    }
    // The same for a kind a client may go without: a missing file leaves it empty without a word.
    void LoadOptional(DataHost& host, const std::string& folder, const std::string& kind, const std::string& ext,
                      const XdsRecordReader<T>& reader, KeyFn key, CheckFn check = nullptr) {
        LoadKind(host, folder, kind, ext, reader, key, check, false);
    }

    const T* Find(std::uint64_t key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second];
    }
    const std::vector<T>& Rows() const { return rows_; }
    void Clear() {
        index_.clear();
        rows_.clear();
    }

private:
    void LoadKind(DataHost& host, const std::string& folder, const std::string& kind, const std::string& ext,
                  const XdsRecordReader<T>& reader, KeyFn key, CheckFn check, bool logMissing);

    std::vector<T> rows_;
    // Key to row position: one index type for every kind keeps the header cheap to compile.
    std::unordered_map<std::uint64_t, std::size_t> index_;
};

} // namespace datalayer
