/*
 * Holds what the client knows of the player's own gang: its record, technologies, buildings,
 * rights and members. The intake handlers read each message into locals and store it only once it
 * is complete, so a message that is cut short leaves the earlier state alone. The gang record has
 * to arrive before the buildings, which are matched against its id. Names and figures of members
 * are not stored here but fetched from the sociality data at each query.
 */
#include "datalayer/CGangSpec.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

// Copies the record, so the caller keeps its own. An existing record is overwritten in place,
// which keeps its address valid for holders. Null clears all gang data, but a record of another
// gang does not clear the old gang's buildings; the caller does that first.
void CGangSpec::SetMyGang(const GangRecord* gang) {
    if (!gang) {
        ClearGang();
        return;
    }
    if (gang_)
        *gang_ = *gang;
    else
        gang_ = std::make_unique<GangRecord>(*gang);
}

// Gives the template row of a technology, not the gang's level in it. Null when the gang has not
// mastered it or the templates are not loaded.
const GangTechnologyRecord* CGangSpec::GetGangTechnology(std::int32_t technologyId) const {
    if (!technologies_.count(technologyId) || !g_pDataTemplate) return nullptr;
    return g_pDataTemplate->GetGangTechnologyName(technologyId);
}

// Null for another gang's id as well as for a building not received.
const GangBuilding* CGangSpec::GetGangBuilding(std::uint32_t gangId, std::int32_t buildingId) const {
    if (!gang_ || gang_->id != gangId) return nullptr;
    auto it = buildings_.find(buildingId);
    return it == buildings_.end() ? nullptr : &it->second;
}

void CGangSpec::SetGangBuilding(const GangBuilding& building) {
    buildings_[building.buildingId] = building;
}

// Null means no list has arrived for this gang; an empty list means it has no buildings.
const std::vector<GangBuildingEntry>* CGangSpec::GetGangBuildingState(std::uint32_t gangId) const {
    if (!gang_ || gang_->id != gangId || !buildingsLoaded_) return nullptr;
    return &buildingEntries_;
}

std::vector<GangMemberEntry> CGangSpec::GetGangMemberList() const {
    std::vector<GangMemberEntry> out;
    out.reserve(list_.size());
    for (std::uint32_t id : list_) {
        GangMemberEntry entry;
        entry.memberId = id;
        // A member whose person data is not known still gets an entry, with the id alone, so the
        // list keeps its length and order.
        if (const SocialityPerson* person = sociality_ ? sociality_->GetPerson(id) : nullptr) {
            entry.name = person->name;
            entry.figure = person->gangFigure;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

const GangMemberEntry* CGangSpec::FindGangMember(std::uint32_t memberId) const {
    if (!members_.count(memberId)) return nullptr;
    // The result lives in the shared found_, which the next successful search overwrites. Copy it
    // before looking up a second member.
    found_ = GangMemberEntry();
    found_.memberId = memberId;
    if (const SocialityPerson* person = sociality_ ? sociality_->GetPerson(memberId) : nullptr) {
        found_.name = person->name;
        found_.figure = person->gangFigure;
    }
    return &found_;
}

// Leaves members and rights_ alone; handlers that end the membership clear those themselves.
void CGangSpec::ClearGang() {
    gang_.reset();
    technologies_.clear();
    technologyPoints_ = 0;
    moneyExpend_ = flourishExpend_ = 0;
    buildings_.clear();
    buildingEntries_.clear();
    buildingsLoaded_ = false;
    technologyStates_.clear();
    tierPoints_.clear();
}

void CGangSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u8 in a gang] then, when set, [u32 id][text name][u32 level][i32 funds][i32 prosperity]
    intake.On(msg::kGangDataNotify, [this](engine::MessageReader& r) {
        const std::uint32_t inGang = r.TakeBits(8);
        // Tested before inGang is used, so an empty payload is not mistaken for the news that the
        // player has no gang.
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 552: empty payload; ignored");
            return;
        }
        if (!inGang) {
            ClearGang();
            return;
        }
        GangRecord g;
        g.id = r.TakeBits(32);
        g.name = r.TakeString();
        g.level = static_cast<std::int32_t>(r.TakeBits(32));
        g.funds = static_cast<std::int32_t>(r.TakeBits(32));
        g.prosperity = static_cast<std::int32_t>(r.TakeBits(32));
        // Optional tail: [i32 business quota][text notice][u32 number of clans].
        if (!r.Overrun() && r.BitSize() >= r.Tell() + 32) {
            // Once 32 more bits are present, the whole tail is expected: a message that ends
            // inside the notice is refused entirely. Without a tail these fields keep the defaults
            // of GangRecord.
            g.businessQuota = static_cast<std::int32_t>(r.TakeBits(32));
            g.notice = r.TakeString();
            g.clanCount = static_cast<std::int32_t>(r.TakeBits(32));
            // And after it: [i32 achievement count][i32 achievement points].
            if (!r.Overrun() && r.BitSize() >= r.Tell() + 64) {
                g.achievementCount = static_cast<std::int32_t>(r.TakeBits(32));
                g.achievementPoints = static_cast<std::int32_t>(r.TakeBits(32));
            }
        }
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 552: gang record too short; ignored");
            return;
        }
        // A change of gang drops the old technologies and buildings first. The same id keeps them,
        // so a mere update of funds loses nothing.
        if (gang_ && gang_->id != g.id) ClearGang();
        SetMyGang(&g);
    });
    intake.On(msg::kGangLeave, [this](engine::MessageReader&) {
        // Who left the gang holds none of its rights either.
        ClearGang();
        ClearMembers();
        rights_ = 0;
    });
    // [u32 number of clans in the gang].
    intake.On(msg::kGangClanMemberNotify, [this](engine::MessageReader& r) {
        const auto clans = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 555: empty payload; ignored");
            return;
        }
        // Without a gang record there is nothing to update, and the count is dropped.
        if (gang_) gang_->clanCount = clans;
    });
    // [u32 points][u16 n][n x {u32 technology id, u32 level}]: the mastered technologies, replaced whole.
    // Optional tails, each present when the bits are there: [i32 money spent a day][i32 flourish spent a
    // day], [n x u32 state] (in the list's order; a list without it holds mastered ones, state 2), and
    // [u16 m][m x {u32 tier, i32 points}] (the points the gang has in each tier).
    intake.On(msg::kGangTechnologyUpdate, [this](engine::MessageReader& r) {
        const std::int32_t points = static_cast<std::int32_t>(r.TakeBits(32));
        const unsigned n = r.TakeBits(16);
        std::map<std::int32_t, std::int32_t> list;
        std::vector<GangTechnologyState> states;
        // The cap bounds the work for a large count. A count above it is then refused below, not
        // shortened.
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            const std::int32_t id = static_cast<std::int32_t>(r.TakeBits(32));
            list[id] = static_cast<std::int32_t>(r.TakeBits(32));
            // State 2 stands unless the optional state tail replaces it.
            states.push_back(GangTechnologyState{id, 2});
        }
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 566: technology list too short; ignored");
            return;
        }
        // Starting from the current values keeps the expenses when the tail is absent. The tiers
        // differ: without their tail, tierPoints_ ends up empty.
        std::int32_t moneyExpend = moneyExpend_, flourishExpend = flourishExpend_;
        // Tails are recognised only by the bits left, so an earlier one cannot be omitted when a
        // later one is sent: two states take 64 bits and would be read as the two expenses.
        if (r.BitSize() >= r.Tell() + 64) {
            moneyExpend = static_cast<std::int32_t>(r.TakeBits(32));
            flourishExpend = static_cast<std::int32_t>(r.TakeBits(32));
        }
        if (!states.empty() && r.BitSize() >= r.Tell() + 32u * states.size())
            for (GangTechnologyState& state : states) state.state = static_cast<std::int32_t>(r.TakeBits(32));
        std::map<std::int32_t, std::int32_t> tiers;
        if (r.BitSize() >= r.Tell() + 16) {
            const unsigned m = r.TakeBits(16);
            for (unsigned i = 0; i < m && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
                const std::int32_t tier = static_cast<std::int32_t>(r.TakeBits(32));
                tiers[tier] = static_cast<std::int32_t>(r.TakeBits(32));
            }
            if (r.Overrun() || m > datalayer::PayloadCodec::kMaxListCount) {
                datalayer::DataLog::Write("message 566: tier list too short; ignored");
                return;
            }
        }
        // Stored only here, after the last check, so a bad tier list also leaves the technologies
        // unchanged.
        moneyExpend_ = moneyExpend;
        flourishExpend_ = flourishExpend;
        technologyPoints_ = points;
        technologies_ = std::move(list);
        technologyStates_ = std::move(states);
        tierPoints_ = std::move(tiers);
    });
    // [u32 gang id][u16 n][n x {u32 building id, u32 level, u32 state}]: the own gang's buildings,
    // optionally followed by [n x {i32 construction degree reached, i32 durability}] in the same order.
    intake.On(msg::kGuildBuildingDataNotify, [this](engine::MessageReader& r) {
        const std::uint32_t gangId = r.TakeBits(32);
        const unsigned n = r.TakeBits(16);
        // The map serves lookups by id, where a repeated id keeps its last values; the vector
        // keeps the order received, which the tail below relies on.
        std::map<std::int32_t, GangBuilding> list;
        std::vector<GangBuildingEntry> entries;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            GangBuilding b;
            b.buildingId = static_cast<std::int32_t>(r.TakeBits(32));
            b.level = static_cast<std::int32_t>(r.TakeBits(32));
            b.state = static_cast<std::int32_t>(r.TakeBits(32));
            list[b.buildingId] = b;
            GangBuildingEntry e;
            e.buildingId = b.buildingId;
            e.level = b.level;
            e.state = b.state;
            entries.push_back(e);
        }
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 593: building list too short; ignored");
            return;
        }
        // Three buildings need 192 more bits. With fewer, the tail is not read, degree and
        // durability keep their defaults, and the list is still accepted.
        if (!entries.empty() && r.BitSize() >= r.Tell() + 64u * entries.size())
            for (GangBuildingEntry& e : entries) {
                e.degree = static_cast<std::int32_t>(r.TakeBits(32));
                e.durability = static_cast<std::int32_t>(r.TakeBits(32));
            }
        // With no gang record yet, the list is dropped too, not held back for later.
        if (!gang_ || gang_->id != gangId) return; // another gang's buildings
        buildings_ = std::move(list);
        buildingEntries_ = std::move(entries);
        buildingsLoaded_ = true;
    });
    // [u32 rights]: bit n set = the local member holds right n (1 leader, 2 deputy).
    intake.On(msg::kGangRightsNotify, [this](engine::MessageReader& r) {
        // A value of 6 has bits 1 and 2 set, so it grants both leader and deputy rights.
        const std::uint32_t rights = r.TakeBits(32);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 809: empty payload; ignored");
            return;
        }
        rights_ = rights;
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        ClearGang();
        ClearMembers();
        rights_ = 0;
    });
}

// The reference is kept in sociality_ and in the handler, so sociality must outlive both. Until
// this call, member queries yield ids without names.
void CGangSpec::RegisterMemberIntake(datalayer::DataIntake& intake, CSocialitySpec& sociality) {
    sociality_ = &sociality;
    // [u16 n][n x person]: the members, replaced whole; a cut list changes nothing.
    intake.On(msg::kGangPlayerMemberNotify, [this, &sociality](engine::MessageReader& r) {
        std::vector<std::uint32_t> ids;
        // Returning before ClearMembers is what keeps the old members when the list cannot be
        // read.
        if (!sociality.TakeMemberList(r, msg::kGangPlayerMemberNotify, ids)) return;
        ClearMembers();
        for (std::uint32_t id : ids) AddMember(id);
    });
}
