// The tables of the property window: the fight-value curve and the tussle levels.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"


namespace {

const datalayer::XdsRecordReader<PropertyCurveRecord>& PropertyCurveReader() {
    using T = PropertyCurveRecord;
    static const datalayer::XdsRecordReader<T> r{{"level", &T::level, true}, {"base", &T::base, true}};
    return r;
}

const datalayer::XdsRecordReader<TussleLevelTemplate>& TussleLevelReader() {
    using T = TussleLevelTemplate;
    static const datalayer::XdsRecordReader<T> r{{"level", &T::level, true}, {"experience", &T::experience, true}};
    return r;
}

} // namespace

void CDataTemplate::LoadPropertyTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    // Both tables are keyed by level and loaded without a row check, so the numbers in them reach
    // the callers unbounded.
    propertyCurve_.Load(host, dir, "PropertyCurve", ext, PropertyCurveReader(),
                        [](const PropertyCurveRecord& r) { return datalayer::Key32(r.level); });
    tussleLevels_.Load(host, dir, "TussleLevel", ext, TussleLevelReader(),
                       [](const TussleLevelTemplate& r) { return datalayer::Key32(r.level); });
}

void CDataTemplate::ClearPropertyTables() {
    propertyCurve_.Clear();
    tussleLevels_.Clear();
}

// The level must match a row exactly; nothing is interpolated between levels. A missing level
// gives -1, which a caller cannot tell from a stored base of -1.
std::int32_t CDataTemplate::GetPropertyCurveBase(std::int32_t level) const {
    const PropertyCurveRecord* r = propertyCurve_.Find(datalayer::Key32(level));
    return r ? r->base : -1;
}

// Unlike the curve lookup, a missing level gives null here, so test the result before reading the
// experience.
const TussleLevelTemplate* CDataTemplate::GetTussleLevelTemplate(std::int32_t level) const {
    return tussleLevels_.Find(datalayer::Key32(level));
}
