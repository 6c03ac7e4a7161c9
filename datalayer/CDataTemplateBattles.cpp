// The guild battle templates.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"

using datalayer::XdsRecordReader;

namespace {

const XdsRecordReader<GuildBattleTemplate>& GuildBattleReader() {
    using T = GuildBattleTemplate;
    static const XdsRecordReader<T> r{{"id", &T::id, true},
                                      {"name", &T::name},
                                      {"prosperity", &T::prosperity},
                                      {"funds", &T::funds},
                                      {"targetScoreA", &T::targetScoreA},
                                      {"targetScoreB", &T::targetScoreB},
                                      {"refuseValues", &T::refuseValues},
                                      {"refuseFees", &T::refuseFees}};
    return r;
}

bool CheckGuildBattle(const GuildBattleTemplate& r, std::string& reason) {
    for (const auto* list : {&r.refuseValues, &r.refuseFees})
        if (list->size() > GuildBattleTemplate::kTierCount) {
            reason = "a refusal list has " + std::to_string(list->size()) + " entries, more than 3";
            return false;
        }
    return true;
}

} // namespace

void CDataTemplate::LoadBattleTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    guildBattles_.Load(host, dir, "GuildBattle", ext, GuildBattleReader(), &datalayer::KeyById<GuildBattleTemplate>,
                       &CheckGuildBattle);
}

void CDataTemplate::ClearBattleTables() {
    guildBattles_.Clear();
}

const GuildBattleTemplate* CDataTemplate::GetGuildBattleTemplate(std::int32_t modeId) const {
    return guildBattles_.Find(datalayer::Key32(modeId));
}
