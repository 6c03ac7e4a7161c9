// The instances (dungeons) of the daily assistant and the instance queue.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"


namespace {

const datalayer::XdsRecordReader<InstanceTemplate>& InstanceReader() {
    using T = InstanceTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},          {"name", &T::name},         {"description", &T::description},
        {"queueFlag", &T::queueFlag},  {"locationId", &T::locationId}, {"teamFlag", &T::teamFlag},
        {"minLevel", &T::minLevel},    {"schedule", &T::schedule}, {"openSeconds", &T::openSeconds},
    };
    return r;
}

} // namespace

void CDataTemplate::LoadActivityTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    // Optional: a client without instances lists none and says nothing about it.
    ClearActivityTables();
    instances_.LoadOptional(host, dir, "Instance", ext, InstanceReader(), &datalayer::KeyById<InstanceTemplate>);
}

void CDataTemplate::ClearActivityTables() {
    instances_.Clear();
}

const InstanceTemplate* CDataTemplate::GetInstanceTemplate(std::int32_t instanceId) const {
    return instances_.Find(datalayer::Key32(instanceId));
}
