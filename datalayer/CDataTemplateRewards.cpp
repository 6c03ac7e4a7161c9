// The friend presents' table.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"

using datalayer::CheckList, datalayer::KeyPair;

namespace {

const datalayer::XdsRecordReader<FriendPresentTemplate>& FriendPresentReader() {
    using T = FriendPresentTemplate;
    // The "message" column fills messages, while "ownMessage" has a member of its own; the two are
    // separate texts.
    static const datalayer::XdsRecordReader<T> r{{"kind", &T::kind, true},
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

// The three lists share the limit kPresentCount but are checked one by one, so they may differ in
// length. Code that reads a price, formula and percentage at the same position must check each
// size. The messages are not checked here.
bool CheckFriendPresent(const FriendPresentTemplate& t, std::string& reason) {
    return CheckList("prices", t.prices, FriendPresentTemplate::kPresentCount, reason) &&
           CheckList("formulaIds", t.formulaIds, FriendPresentTemplate::kPresentCount, reason) &&
           CheckList("percentages", t.percentages, FriendPresentTemplate::kPresentCount, reason);
}

} // namespace

void CDataTemplate::LoadRewardTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    // Optional: a client without them offers no presents.
    ClearRewardTables();
    // The key is kind then level, the same order GetFriendPresentTemplate uses.
    friendPresents_.LoadOptional(
        host, dir, "FriendPresent", ext, FriendPresentReader(),
        [](const FriendPresentTemplate& t) { return KeyPair(t.kind, t.level); }, &CheckFriendPresent);
}

// Loading calls this first, so a repeated load starts from an empty table instead of relying on
// what the previous one left.
void CDataTemplate::ClearRewardTables() {
    friendPresents_.Clear();
}

// Both values must match exactly: a level without a row gives null, not the row of the nearest
// lower level.
const FriendPresentTemplate* CDataTemplate::GetFriendPresentTemplate(std::int32_t kind, std::int32_t level) const {
    return friendPresents_.Find(KeyPair(kind, level));
}
