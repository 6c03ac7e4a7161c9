// The growth assistant's entries.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"


namespace {

// Loads the growth assistant's entries and its links, two tables keyed by id. Both can be read by
// id, and entries can also be searched by theme and character level. Links carry an entryId, but
// nothing here follows it: a caller takes the link first and then passes its entryId to
// GetGrowAssistEntry.
const datalayer::XdsRecordReader<GrowAssistEntry>& GrowAssistReader() {
    using T = GrowAssistEntry;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},           {"theme", &T::theme, true},       {"raceMask", &T::raceMask},
        {"minLevel", &T::minLevel},     {"maxLevel", &T::maxLevel},       {"buttonMode", &T::buttonMode},
        {"text", &T::text},             {"name", &T::name},
    };
    return r;
}

const datalayer::XdsRecordReader<GrowAssistLink>& GrowAssistLinkReader() {
    using T = GrowAssistLink;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"theme", &T::theme}, {"entry", &T::entryId}};
    return r;
}

} // namespace

void CDataTemplate::LoadGrowthTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    // Optional: a client without growth entries shows an empty assistant.
    growAssist_.Clear();
    // The table is cleared just before, so entries from an earlier load cannot linger when this
    // optional one finds nothing.
    growAssist_.LoadOptional(host, dir, "GrowAssist", ext, GrowAssistReader(), &datalayer::KeyById<GrowAssistEntry>);
    growAssistLinks_.Clear();
    growAssistLinks_.LoadOptional(host, dir, "GrowAssistLink", ext, GrowAssistLinkReader(),
                                  &datalayer::KeyById<GrowAssistLink>);
}

const GrowAssistLink* CDataTemplate::GetGrowAssistLink(std::int32_t linkId) const {
    return growAssistLinks_.Find(datalayer::Key32(linkId));
}

const GrowAssistEntry* CDataTemplate::GetGrowAssistEntry(std::int32_t entryId) const {
    return growAssist_.Find(datalayer::Key32(entryId));
}

// Takes the first row in table order whose theme matches and whose level band holds the level,
// both ends included. An entry for levels 10 to 19 answers for 10 and 19 but not for 20. Where
// bands overlap, row order decides; raceMask is not consulted.
const GrowAssistEntry* CDataTemplate::GetGrowAssistItem(std::int32_t theme, std::int32_t level) const {
    for (const GrowAssistEntry& entry : growAssist_.Rows())
        if (entry.theme == theme && entry.minLevel <= level && level <= entry.maxLevel) return &entry;
    return nullptr;
}
