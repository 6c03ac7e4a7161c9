// The mall tables: the sub-catalogues of the catalogues.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateTableLoad.h"


namespace {

// The row check accepts catalogue 0 to 5 and index 0 to 4. The refusal texts spell these ranges
// out, so change them together with the constants.
constexpr std::int32_t kCatalogues = 6;
constexpr std::int32_t kSubCatalogues = 5;

const datalayer::XdsRecordReader<MallSubCatalogueTemplate>& MallSubCatalogueReader() {
    using T = MallSubCatalogueTemplate;
    static const datalayer::XdsRecordReader<T> r{{"catalogue", &T::catalogue, true},
                                      {"index", &T::index, true},
                                      {"name", &T::name},
                                      {"shown", &T::shown}};
    return r;
}

// A refused row leaves its cause in reason; an accepted row leaves reason as it was.
bool CheckMallSubCatalogue(const MallSubCatalogueTemplate& r, std::string& reason) {
    if (r.catalogue < 0 || r.catalogue >= kCatalogues) {
        reason = "catalogue " + std::to_string(r.catalogue) + " is not 0 to 5";
        return false;
    }
    if (r.index < 0 || r.index >= kSubCatalogues) {
        reason = "index " + std::to_string(r.index) + " is not 0 to 4";
        return false;
    }
    // size() counts bytes, not characters, so a multibyte name reaches the limit with fewer
    // letters. A name of exactly kNameBytes passes.
    if (r.name.size() > MallSubCatalogueTemplate::kNameBytes) {
        reason = "the name has more than 31 bytes";
        return false;
    }
    return true;
}

} // namespace

void CDataTemplate::LoadMallTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    // No key function is passed, because several rows share a catalogue and the lookup walks them
    // all.
    mallSubCatalogues_.LoadOptional(host, dir, "MallSubCatalogue", ext, MallSubCatalogueReader(), nullptr,
                            &CheckMallSubCatalogue);
}

void CDataTemplate::ClearMallTables() {
    mallSubCatalogues_.Clear();
}

// The pointers in out refer to the table's rows, so drop them before the table is cleared or
// loaded again. A catalogue without rows gives an empty list.
void CDataTemplate::GetMallSubCatalogues(std::int32_t catalogue,
                                         std::vector<const MallSubCatalogueTemplate*>& out) const {
    out.clear();
    // Rows come in table order, not sorted by index, and a sixth row of the same catalogue is left
    // out.
    for (const MallSubCatalogueTemplate& r : mallSubCatalogues_.Rows())
        if (r.catalogue == catalogue && out.size() < static_cast<std::size_t>(kSubCatalogues)) out.push_back(&r);
}
