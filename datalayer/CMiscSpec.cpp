#include "datalayer/CMiscSpec.h"

#include "datalayer/PayloadCodec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

#include <cstring>

bool CMiscSpec::IsObjectInteractive(std::uint64_t id) const {
    if (!g_pServerObjectMgr || id == 0 || (id >> 32) != 0) return false;
    return g_pServerObjectMgr->GetPlayerRecord(static_cast<std::uint32_t>(id), 0) != nullptr;
}

bool CMiscSpec::GetCounter(std::int32_t kind, std::int32_t& value) const {
    auto it = counters_.find(kind);
    value = it == counters_.end() ? 0 : it->second;
    return it != counters_.end();
}

void CMiscSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u64 follower id] then optionally [i8 mode]: the summoned follower; the mode goes into the
    // follower's world object record when that is known. 290 forgets it.
    intake.On(datalayer::msg::kGfCreate, [this](engine::MessageReader& r) {
        const std::uint64_t id = r.TakeBits64(64);
        const bool hasMode = !r.Overrun() && !r.AtEnd();
        const auto mode = hasMode ? static_cast<std::uint8_t>(r.TakeBits(8)) : std::uint8_t{0};
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 289: follower cut short; refused");
            return;
        }
        followTarget_ = id;
        if (hasMode && g_pServerObjectMgr) g_pServerObjectMgr->SetWorldObjectMode(id, mode);
    });
    intake.On(datalayer::msg::kGfDelete, [this](engine::MessageReader&) { followTarget_ = 0; });
    // [u8 kind][i32 value]: one global value a message (kind 9 names the operator's campaign, which the
    // placard reads); the kind's counter is set, the others stay.
    intake.On(datalayer::msg::kNotifyGlobalValList, [this](engine::MessageReader& r) {
        const auto kind = static_cast<std::int32_t>(r.TakeBits(8));
        const auto value = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 81: global value cut short; ignored");
            return;
        }
        counters_[kind] = value;
    });
    // [u64 object id] (0 clears)
    intake.On(datalayer::msg::kObjectSelected, [this](engine::MessageReader& r) {
        const std::uint64_t id = r.TakeBits64(64);
        if (!r.Overrun()) selectedTarget_ = id;
    });
    // [1 bit found] | [u16 n][n x {f32 x, f32 y, f32 z}]: the way replaced (a cut list changes nothing)
    intake.On(datalayer::msg::kAutoPathResponse, [this](engine::MessageReader& r) {
        const bool found = r.TakeBits(1) != 0;
        WaypointList list;
        if (found) {
            const unsigned n = r.TakeBits(16);
            for (unsigned i = 0; i < n && !r.Overrun(); ++i) {
                WaypointList::Point p;
                p.x = datalayer::PayloadCodec::ReadF32(r);
                p.y = datalayer::PayloadCodec::ReadF32(r);
                p.z = datalayer::PayloadCodec::ReadF32(r);
                if (!r.Overrun()) list.points.push_back(p);
            }
            if (r.Overrun()) {
                datalayer::DataLog::Write("message 377: waypoint list too short; refused");
                return;
            }
        }
        list.count = static_cast<std::int32_t>(list.points.size());
        waypoints_ = std::move(list);
    });
    // | [u32 map code][f32 x][f32 y][f32 z]
    intake.On(datalayer::msg::kSyncSpousePos, [this](engine::MessageReader& r) {
        MapMarker m;
        m.mapCode = static_cast<std::int32_t>(r.TakeBits(32));
        m.x = datalayer::PayloadCodec::ReadF32(r);
        m.y = datalayer::PayloadCodec::ReadF32(r);
        m.z = datalayer::PayloadCodec::ReadF32(r);
        if (!r.Overrun()) marker_ = m;
    });
    intake.On(datalayer::msg::kPlayerLogout, [this](engine::MessageReader&) {
        waypoints_ = WaypointList();
        marker_ = MapMarker();
        selectedTarget_ = 0;
        followTarget_ = 0;
        counters_.clear();
    });
}
