#include "datalayer/CTeamManage.h"

#include <cstring>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

void CTeamManage::SetMembers(const std::vector<TeamMemberRecord>& members) {
    std::vector<std::unique_ptr<TeamMemberRecord>> next;
    for (const TeamMemberRecord& m : members) {
        std::unique_ptr<TeamMemberRecord> record;
        for (auto& old : members_)
            if (old && old->id == m.id) record = std::move(old);
        if (!record) record = std::make_unique<TeamMemberRecord>();
        *record = m;
        next.push_back(std::move(record));
    }
    members_ = std::move(next);
}

void CTeamManage::RegisterIntake(datalayer::DataIntake& intake) {
    // [u16 n (at most 5)][n x {u32 id, u32 hp, u32 max hp, u32 mp, u32 max mp, u16 level, u16 profession,
    // u32 map code, f32 x, f32 y, f32 z, text name, u8 offline, u32 attack}]: the list, replaced whole;
    // then, when present, [u8 the player leads][u8 free join open] (both 0 when absent).
    intake.On(msg::kTeamUpdate, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        if (r.Overrun() || n > kMaxMembers) {
            datalayer::DataLog::Write("message 153: bad member count; ignored");
            return;
        }
        std::vector<TeamMemberRecord> list(n);
        for (TeamMemberRecord& m : list) {
            m.id = r.TakeBits(32);
            m.hp = static_cast<std::int32_t>(r.TakeBits(32));
            m.maxHp = static_cast<std::int32_t>(r.TakeBits(32));
            m.mp = static_cast<std::int32_t>(r.TakeBits(32));
            m.maxMp = static_cast<std::int32_t>(r.TakeBits(32));
            m.level = static_cast<std::uint16_t>(r.TakeBits(16));
            m.profession = static_cast<std::uint16_t>(r.TakeBits(16));
            m.mapCode = r.TakeBits(32);
            for (float* f : {&m.x, &m.y, &m.z}) {
                const std::uint32_t bits = r.TakeBits(32);
                std::memcpy(f, &bits, sizeof *f);
            }
            m.name = r.TakeString();
            m.offline = static_cast<std::uint8_t>(r.TakeBits(8));
            m.attack = static_cast<std::int32_t>(r.TakeBits(32));
        }
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 153: member list too short; ignored");
            return;
        }
        SetMembers(list);
        bool leader = false;
        bool freeJoin = false;
        if (!r.AtEnd()) {
            leader = r.TakeBits(8) != 0;
            freeJoin = r.TakeBits(8) != 0;
            if (r.Overrun()) leader = freeJoin = false;
        }
        leader_ = leader;
        freeJoin_ = freeJoin;
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { ClearTeam(); });
}
