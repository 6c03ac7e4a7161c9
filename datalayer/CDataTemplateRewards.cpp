// The tables of the quit reminder and the reward dialogs: the instances and the friend presents.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"

using datalayer::CheckList, datalayer::Key32, datalayer::KeyById, datalayer::KeyPair;
using datalayer::XdsRecordReader;

namespace {

const XdsRecordReader<InstanceTemplate>& InstanceReader() {
    using T = InstanceTemplate;
    static const XdsRecordReader<T> r{{"id", &T::id, true}, {"name", &T::name}, {"description", &T::description}};
    return r;
}

const XdsRecordReader<FriendPresentTemplate>& FriendPresentReader() {
    using T = FriendPresentTemplate;
    static const XdsRecordReader<T> r{{"kind", &T::kind, true},
                                      {"level", &T::level, true},
                                      {"caption", &T::caption},
                                      {"buttonStyle", &T::buttonStyle},
                                      {"description", &T::description},
                                      {"multiplier", &T::multiplier},
                                      {"prices", &T::prices},
                                      {"formulaIds", &T::formulaIds},
                                      {"percentages", &T::percentages},
                                      {"message", &T::messages},
                                      {"ownMessage", &T::ownMessage}};
    return r;
}

bool CheckFriendPresent(const FriendPresentTemplate& t, std::string& reason) {
    return CheckList("prices", t.prices, FriendPresentTemplate::kPresentCount, reason) &&
           CheckList("formulaIds", t.formulaIds, FriendPresentTemplate::kPresentCount, reason) &&
           CheckList("percentages", t.percentages, FriendPresentTemplate::kPresentCount, reason);
}

} // namespace

void CDataTemplate::LoadRewardTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    // Optional: a client without them lists no instances in the quit reminder.
    ClearRewardTables();
    instances_.LoadOptional(host, dir, "Instance", ext, InstanceReader(), &KeyById<InstanceTemplate>);
    friendPresents_.LoadOptional(
        host, dir, "FriendPresent", ext, FriendPresentReader(),
        [](const FriendPresentTemplate& t) { return KeyPair(t.kind, t.level); }, &CheckFriendPresent);
}

void CDataTemplate::ClearRewardTables() {
    instances_.Clear();
    friendPresents_.Clear();
}

const InstanceTemplate* CDataTemplate::GetInstanceTemplate(std::int32_t instanceId) const {
    return instances_.Find(Key32(instanceId));
}

const FriendPresentTemplate* CDataTemplate::GetFriendPresentTemplate(std::int32_t kind, std::int32_t level) const {
    return friendPresents_.Find(KeyPair(kind, level));
}
