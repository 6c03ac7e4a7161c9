// The stall tables: the stall styles.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"

using datalayer::Key32, datalayer::KeyById;

namespace {

const datalayer::XdsRecordReader<StallStyleTemplate>& StallStyleReader() {
    using T = StallStyleTemplate;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"name", &T::name}, {"usableSlots", &T::usableSlots}};
    return r;
}

} // namespace

void CDataTemplate::LoadStallTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    // Optional: a client without stall styles shows stalls without a caption and leaves their slots as they are.
    stallStyles_.Clear();
    stallStyles_.LoadOptional(host, dir, "StallStyle", ext, StallStyleReader(), &KeyById<StallStyleTemplate>);
}

const StallStyleTemplate* CDataTemplate::GetStallStyleTemplate(std::int32_t styleId) const {
    return stallStyles_.Find(Key32(styleId));
}
