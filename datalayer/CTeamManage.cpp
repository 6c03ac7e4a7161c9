#include "datalayer/CTeamManage.h"

#include <cstring>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/ReadBuffInstance.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

// {u32 id, u32 hp, u32 max hp, u32 mp, u32 max mp, u16 level, u16 profession, u32 map code, f32 x, f32 y,
// f32 z}: the changing fields that open both member forms.
void TakeMemberVitals(engine::MessageReader& r, TeamMemberRecord& m) {
    m.id = r.TakeBits(32);
    m.hp = static_cast<std::int32_t>(r.TakeBits(32));
    m.maxHp = static_cast<std::int32_t>(r.TakeBits(32));
    m.mp = static_cast<std::int32_t>(r.TakeBits(32));
    m.maxMp = static_cast<std::int32_t>(r.TakeBits(32));
    m.level = static_cast<std::uint16_t>(r.TakeBits(16));
    m.profession = static_cast<std::uint16_t>(r.TakeBits(16));
    m.mapCode = r.TakeBits(32);
    m.x = datalayer::PayloadCodec::ReadF32(r);
    m.y = datalayer::PayloadCodec::ReadF32(r);
    m.z = datalayer::PayloadCodec::ReadF32(r);
}

// {u32 id, u32 hp, u32 max hp, u32 mp, u32 max mp, u16 level, u16 profession, u32 map code, f32 x, f32 y,
// f32 z, text name, u8 offline, u32 attack}: one member as the team list and the member added carry it.
void TakeMember(engine::MessageReader& r, TeamMemberRecord& m) {
    TakeMemberVitals(r, m);
    m.name = r.TakeString();
    m.offline = static_cast<std::uint8_t>(r.TakeBits(8));
    m.attack = static_cast<std::int32_t>(r.TakeBits(32));
}

// {u32 game VIP title, u32 partner VIP title, u8 in the instance queue}
void TakeMemberMarks(engine::MessageReader& r, TeamMemberRecord& m) {
    m.gameVipTitle = r.TakeBits(32);
    m.partnerVipTitle = r.TakeBits(32);
    m.inQueue = static_cast<std::uint8_t>(r.TakeBits(8));
}

} // namespace

TeamMemberRecord* CTeamManage::FindRecord(std::uint32_t characterId) {
    for (auto& m : members_)
        if (m->id == characterId) return m.get();
    return nullptr;
}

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
    for (auto it = memberBuffs_.begin(); it != memberBuffs_.end();)
        it = GetMember(it->first) ? std::next(it) : memberBuffs_.erase(it);
}

const std::vector<BuffInstance>& CTeamManage::GetMemberBuffs(std::uint32_t characterId, int kind) const {
    static const std::vector<BuffInstance> kNone;
    if (kind != 0) return kNone;
    const auto it = memberBuffs_.find(characterId);
    return it == memberBuffs_.end() ? kNone : it->second;
}

void CTeamManage::RegisterIntake(datalayer::DataIntake& intake) {
    // [u16 n (at most 5)][n x member]: the list, replaced whole; then, when present, [u8 the player leads]
    // [u8 free join open] (both 0 when absent); then, when present, [n x member marks] in list order.
    intake.On(msg::kTeamUpdate, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        if (r.Overrun() || n > kMaxMembers) {
            datalayer::DataLog::Write("message 153: bad member count; ignored");
            return;
        }
        std::vector<TeamMemberRecord> list(n);
        for (TeamMemberRecord& m : list) TakeMember(r, m);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 153: member list too short; ignored");
            return;
        }
        bool leader = false;
        bool freeJoin = false;
        if (!r.AtEnd()) {
            leader = r.TakeBits(8) != 0;
            freeJoin = r.TakeBits(8) != 0;
            if (r.Overrun()) leader = freeJoin = false;
        }
        if (!r.Overrun() && !r.AtEnd()) {
            std::vector<TeamMemberRecord> marked = list;
            for (TeamMemberRecord& m : marked) TakeMemberMarks(r, m);
            if (r.Overrun())
                datalayer::DataLog::Write("message 153: member marks too short; left out");
            else
                list = std::move(marked);
        }
        SetMembers(list);
        leader_ = leader;
        freeJoin_ = freeJoin;
    });
    // [u32 member id][u32 hp][u32 max hp][u32 mp][u32 max mp][u16 level][u16 profession][u32 map code]
    // [f32 x][f32 y][f32 z][u8 offline][member marks]: the changing fields of one member.
    intake.On(msg::kTeamMemberFieldUpdate, [this](engine::MessageReader& r) {
        TeamMemberRecord next;
        TakeMemberVitals(r, next);
        next.offline = static_cast<std::uint8_t>(r.TakeBits(8));
        TakeMemberMarks(r, next);
        TeamMemberRecord* m = r.Overrun() ? nullptr : FindRecord(next.id);
        if (!m) {
            datalayer::DataLog::Write("message 151: short or for no member; ignored");
            return;
        }
        next.name = m->name;
        next.attack = m->attack;
        *m = next;
    });
    // [u64 member id][u16 n][n x buff]: the member's whole buff list.
    intake.On(msg::kTeamBuffUpdate, [this](engine::MessageReader& r) {
        const std::uint64_t id = r.TakeBits64(64);
        const unsigned n = r.TakeBits(16);
        if (r.Overrun() || (id >> 32) != 0 || !GetMember(static_cast<std::uint32_t>(id)) ||
            n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 152: short, too long or for no member; ignored");
            return;
        }
        std::vector<BuffInstance> list(n);
        for (BuffInstance& b : list)
            if (!ReadBuffInstance(r, b)) {
                datalayer::DataLog::Write("message 152: buff list too short; ignored");
                return;
            }
        memberBuffs_[static_cast<std::uint32_t>(id)] = std::move(list);
    });
    // [u16 n][n x {u32 member id, u32 map code, f32 x, f32 y, f32 z}]: where members are.
    intake.On(msg::kTeammatePos, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        for (unsigned i = 0; i < n && !r.Overrun(); ++i) {
            const std::uint32_t id = r.TakeBits(32);
            const std::uint32_t mapCode = r.TakeBits(32);
            const float x = datalayer::PayloadCodec::ReadF32(r);
            const float y = datalayer::PayloadCodec::ReadF32(r);
            const float z = datalayer::PayloadCodec::ReadF32(r);
            if (r.Overrun()) break;
            if (TeamMemberRecord* m = FindRecord(id)) {
                m->mapCode = mapCode;
                m->x = x;
                m->y = y;
                m->z = z;
            }
        }
        if (r.Overrun()) datalayer::DataLog::Write("message 725: positions cut short; the rest left out");
    });
    // [u32 member id][u8 offline]
    intake.On(msg::kTeammateOnlineState, [this](engine::MessageReader& r) {
        const std::uint32_t id = r.TakeBits(32);
        const std::uint8_t offline = static_cast<std::uint8_t>(r.TakeBits(8));
        TeamMemberRecord* m = r.Overrun() ? nullptr : FindRecord(id);
        if (!m) return;
        m->offline = offline != 0 ? 1 : 0;
        if (m->offline) memberBuffs_.erase(id);
    });
    // [member][member marks]: a member joined (a known member's record is replaced).
    intake.On(msg::kTeamMemberAdd, [this](engine::MessageReader& r) {
        TeamMemberRecord next;
        TakeMember(r, next);
        TakeMemberMarks(r, next);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 728: member cut short; ignored");
            return;
        }
        if (TeamMemberRecord* m = FindRecord(next.id)) {
            *m = next;
            return;
        }
        if (members_.size() >= kMaxMembers) {
            datalayer::DataLog::Write("message 728: the team is full; ignored");
            return;
        }
        members_.push_back(std::make_unique<TeamMemberRecord>(next));
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        ClearTeam();
        ClearQueueList();
    });
    intake.On(msg::kPlayerLogin, [this](engine::MessageReader&) { ClearQueueList(); });
    // [u8 n (at most 6)][n x {u32 player id, text name (UTF-8; 35 bytes kept), u8 profession, u32 level,
    // u32 attack, u8 state (2 ready)}]: the forming group, replaced whole.
    intake.On(msg::kInstanceQueueMemberList, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(8);
        if (r.Overrun() || n > kMaxQueueEntries) {
            datalayer::DataLog::Write("message 170: bad queue count; ignored");
            return;
        }
        std::vector<InstanceQueueEntry> list(n);
        for (InstanceQueueEntry& e : list) {
            e.playerId = r.TakeBits(32);
            e.SetName(r.TakeString());
            e.profession = static_cast<std::uint8_t>(r.TakeBits(8));
            e.level = r.TakeBits(32);
            e.attack = r.TakeBits(32);
            e.state = static_cast<std::uint8_t>(r.TakeBits(8));
        }
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 170: queue list too short; ignored");
            return;
        }
        queue_ = std::move(list);
    });
    // [u32 player id]: that player left the group.
    intake.On(msg::kInstanceQueueQuit, [this](engine::MessageReader& r) {
        const std::uint32_t id = r.TakeBits(32);
        if (r.Overrun()) return;
        for (auto it = queue_.begin(); it != queue_.end();)
            it = it->playerId == id ? queue_.erase(it) : std::next(it);
    });
    // [u32 player id][u8 result]: a success marks the player ready.
    intake.On(msg::kInstanceQueueReady, [this](engine::MessageReader& r) {
        const std::uint32_t id = r.TakeBits(32);
        const std::uint32_t result = r.TakeBits(8);
        if (r.Overrun() || result != 0) return;
        for (InstanceQueueEntry& e : queue_)
            if (e.playerId == id) e.state = InstanceQueueEntry::kReady;
    });
}
