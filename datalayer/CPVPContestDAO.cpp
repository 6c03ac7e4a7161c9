#include "datalayer/CPVPContestDAO.h"

#include <cstring>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

const ContestPointSide* CPVPContestDAO::GetContestSide(std::int32_t pointId) const {
    auto it = sides_.find(pointId);
    return it == sides_.end() ? nullptr : it->second.get();
}

const ContestArea* CPVPContestDAO::GetContestArea(std::int32_t areaId) const {
    for (const ContestArea& a : areas_)
        if (a.id == areaId) return &a;
    return nullptr;
}

const std::vector<ContestPoint>* CPVPContestDAO::GetContestPoint(std::int32_t areaId) const {
    auto it = points_.find(areaId);
    return it == points_.end() ? nullptr : &it->second;
}

const ContestScore* CPVPContestDAO::GetContestScore(std::int32_t key) const {
    auto it = scores_.find(key);
    return it == scores_.end() ? nullptr : &it->second;
}

void CPVPContestDAO::SetContestSide(const ContestPointSide& side) {
    auto& slot = sides_[side.pointId];
    if (slot)
        *slot = side;
    else
        slot = std::make_unique<ContestPointSide>(side);
}

void CPVPContestDAO::RegisterIntake(datalayer::DataIntake& intake) {
    // 274 is not taken in here: it carries the contest needle's stand record, which the needle dialog
    // reads itself. The contest points' sides come with 272:
    // [u16 count][count x {u32 point id, text holder, u32 side, u32 state, u32 start, u32 end, text extra}];
    // each point named replaces what was known of it, the others stay; a cut list changes nothing.
    intake.On(msg::kPvpContestInfo, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        if (r.Overrun()) return;
        std::vector<ContestPointSide> sides;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            ContestPointSide s;
            s.pointId = static_cast<std::int32_t>(r.TakeBits(32));
            s.holder = r.TakeString();
            s.side = static_cast<std::int32_t>(r.TakeBits(32));
            s.state = static_cast<std::int32_t>(r.TakeBits(32));
            s.start = r.TakeBits(32);
            s.end = r.TakeBits(32);
            s.extraLine = r.TakeString();
            if (r.Overrun()) {
                datalayer::DataLog::Write("message 272: point list too short; refused");
                return;
            }
            sides.push_back(std::move(s));
        }
        for (const ContestPointSide& s : sides) SetContestSide(s);
    });
    // [u16 count][count x {u32 area id, u32 state, u32 start time, u32 camp id, text camp name, text name}]
    intake.On(msg::kPvpContestBaseInfo, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        if (r.Overrun()) return;
        std::vector<ContestArea> areas;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            ContestArea a;
            a.id = static_cast<std::int32_t>(r.TakeBits(32));
            a.state = static_cast<std::int32_t>(r.TakeBits(32));
            a.startTime = r.TakeBits(32);
            a.campId = static_cast<std::int32_t>(r.TakeBits(32));
            a.campName = r.TakeString();
            a.name = r.TakeString();
            if (r.Overrun()) {
                datalayer::DataLog::Write("message 273: area list too short; refused");
                return;
            }
            areas.push_back(std::move(a));
        }
        areas_ = std::move(areas);
    });
    // [u32 area id][u16 count][count x {text name, u32 kind, u32 state, text occupier, u32 end time}]
    intake.On(msg::kMapPvpPointUpdate, [this](engine::MessageReader& r) {
        const auto area = static_cast<std::int32_t>(r.TakeBits(32));
        const unsigned n = r.TakeBits(16);
        if (r.Overrun()) return;
        std::vector<ContestPoint> points;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            ContestPoint p;
            p.name = r.TakeString();
            p.kind = static_cast<std::int32_t>(r.TakeBits(32));
            p.state = static_cast<std::int32_t>(r.TakeBits(32));
            p.occupier = r.TakeString();
            p.endTime = r.TakeBits(32);
            if (r.Overrun()) break;
            points.push_back(std::move(p));
        }
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 376: point list too short; refused");
            return;
        }
        // Optional places of the points, by index: [u16 m][m x {u32 id, u32 guard NPC, u32 map code,
        // f32 x, f32 y, f32 z}]; without them a point is numbered from 1 and stands at the area's code.
        MapContestInfo info;
        for (std::size_t i = 0; i < points.size(); ++i) {
            MapContestPoint p;
            p.id = static_cast<std::int32_t>(i + 1);
            p.name = points[i].name;
            p.kind = points[i].kind;
            p.state = points[i].state;
            p.endTime = points[i].endTime;
            p.owner = points[i].occupier;
            p.mapCode = area;
            info.points.push_back(std::move(p));
        }
        const unsigned places = r.AtEnd() ? 0 : r.TakeBits(16);
        for (unsigned i = 0; i < places && !r.Overrun(); ++i) {
            const auto id = static_cast<std::int32_t>(r.TakeBits(32));
            const auto guard = static_cast<std::int32_t>(r.TakeBits(32));
            const auto code = static_cast<std::int32_t>(r.TakeBits(32));
            float xyz[3];
            for (float& v : xyz) {
                const std::uint32_t bits = r.TakeBits(32);
                std::memcpy(&v, &bits, sizeof v);
            }
            if (r.Overrun() || i >= info.points.size()) break;
            MapContestPoint& p = info.points[i];
            p.id = id;
            p.guardNpc = guard;
            p.mapCode = code;
            p.x = xyz[0];
            p.y = xyz[1];
            p.z = xyz[2];
        }
        mapInfo_ = std::move(info);
        hasMapInfo_ = true;
        points_[area] = std::move(points);
    });
    // [u32 key][u16 count][count x {u32 score, text camp name}]
    intake.On(msg::kPvpContestScore, [this](engine::MessageReader& r) {
        const auto key = static_cast<std::int32_t>(r.TakeBits(32));
        const unsigned n = r.TakeBits(16);
        if (r.Overrun()) return;
        ContestScore score;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            ContestCampScore c;
            c.score = static_cast<std::int32_t>(r.TakeBits(32));
            c.campName = r.TakeString();
            if (r.Overrun()) break;
            score.camps.push_back(std::move(c));
        }
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 276: score list too short; refused");
            return;
        }
        scores_[key] = std::move(score);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        sides_.clear();
        areas_.clear();
        points_.clear();
        scores_.clear();
        mapInfo_ = MapContestInfo();
        hasMapInfo_ = false;
    });
}
