/*
 * Mirrors the server's mission list: a full list replaces it, later messages add, update or remove
 * single missions. The handlers that store missions go through Take, which finds or creates the
 * record, so an id has one record. Each record has its own allocation, so a pointer handed out
 * survives additions and the removal of other missions, but not its own removal, a new full list
 * or logout.
 */
#include "datalayer/CMissionManage.h"

#include <algorithm>
#include <vector>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

PlayerMissionRecord* CMissionManage::GetMission(std::int32_t id) const {
    for (const auto& m : missions_)
        if (m->missionId == id) return m.get();
    return nullptr;
}

std::vector<PlayerMissionRecord*> CMissionManage::GetMissionList() const {
    std::vector<PlayerMissionRecord*> out;
    out.reserve(missions_.size());
    for (const auto& m : missions_) out.push_back(m.get());
    return out;
}

// Reuses the record of a known id, which keeps its place in the order and its address; an unknown
// id is appended at the end.
PlayerMissionRecord& CMissionManage::Take(std::int32_t id) {
    if (PlayerMissionRecord* m = GetMission(id)) return *m;
    missions_.push_back(std::make_unique<PlayerMissionRecord>());
    PlayerMissionRecord& m = *missions_.back();
    m.missionId = id;
    // Looked up at creation only; null when the data templates are not there at that moment.
    m.missionTemplate = g_pDataTemplate ? g_pDataTemplate->GetMissionTemplate(id) : nullptr;
    return m;
}

void CMissionManage::Remove(std::int32_t id) {
    missions_.erase(
        std::remove_if(missions_.begin(), missions_.end(), [id](const auto& m) { return m->missionId == id; }),
        missions_.end());
}

void CMissionManage::RegisterIntake(datalayer::DataIntake& intake) {
    // [u16 count][count x 128-byte mission image]; an empty payload only starts the list. A list cut short
    // changes nothing: the missions and the ready flag stay as they were.
    intake.On(msg::kQuestInit, [this](engine::MessageReader& r) {
        // Images are collected here first, because missions_ may not be touched until the whole
        // list has been read.
        std::vector<PlayerMissionRecord> images;
        if (!r.AtEnd()) {
            const unsigned n = r.TakeBits(16);
            if (r.Overrun()) {
                datalayer::DataLog::Write("message 233: mission count cut short; ignored");
                return;
            }
            // A count above kMaxListCount is read only up to that limit.
            for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
                PlayerMissionRecord image;
                if (!datalayer::PayloadCodec::ReadMissionImage(r, image)) {
                    datalayer::DataLog::Write("message 233: mission list too short; ignored");
                    return;
                }
                images.push_back(std::move(image));
            }
        }
        missions_.clear();
        // Stays false until kFinishInit arrives, so the list can already be filled while
        // IsMissionListReady still says no.
        ready_ = false;
        for (const PlayerMissionRecord& image : images) {
            // If an id comes twice in the list, both images go into one record, the later one
            // last.
            PlayerMissionRecord& m = Take(image.missionId);
            m.ApplyImage(image.ToImage().data(), PlayerMissionRecord::kImageSize);
        }
    });
    intake.On(msg::kFinishInit, [this](engine::MessageReader&) { ready_ = true; });
    // [u32 mission id][128-byte image, optional]
    intake.On(msg::kAddQuest, [this](engine::MessageReader& r) {
        const std::int32_t id = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) return;
        PlayerMissionRecord image;
        // A payload that ends after the id is valid: a known mission stays as it is, a new one
        // gets just its id and template.
        const bool hasImage = !r.AtEnd();
        if (hasImage && !datalayer::PayloadCodec::ReadMissionImage(r, image)) {
            datalayer::DataLog::Write("message 229: mission image too short; ignored");
            return;
        }
        PlayerMissionRecord& m = Take(id);
        if (hasImage) m.ApplyImage(image.ToImage().data(), PlayerMissionRecord::kImageSize);
        // Set again after the image, so that GetMission finds the record under the message's id
        // whatever the image held.
        m.missionId = id;
    });
    // [u32 mission id][128 bytes before][128 bytes after]
    intake.On(msg::kUpdateQuest, [this](engine::MessageReader& r) {
        const std::int32_t id = static_cast<std::int32_t>(r.TakeBits(32));
        PlayerMissionRecord before, after;
        // The first image is read only to bring the reader to the second; nothing else uses it.
        if (!datalayer::PayloadCodec::ReadMissionImage(r, before) || !datalayer::PayloadCodec::ReadMissionImage(r, after)) {
            datalayer::DataLog::Write("message 230: mission images missing; ignored");
            return;
        }
        // A finished mission leaves the list instead of being stored as done. In other states an
        // update for an unknown id creates the mission.
        if (after.state == PlayerMissionRecord::kDone) {
            Remove(id);
            return;
        }
        PlayerMissionRecord& m = Take(id);
        m.ApplyImage(after.ToImage().data(), PlayerMissionRecord::kImageSize);
        m.missionId = id;
    });
    // Cancelling and removing have the same payload and effect; an id that is not in the list
    // changes nothing.
    for (std::uint32_t removeId : {msg::kQuestCancel, msg::kQuestRemove})
        intake.On(removeId, [this](engine::MessageReader& r) {
            const std::int32_t id = static_cast<std::int32_t>(r.TakeBits(32));
            if (!r.Overrun()) Remove(id);
        });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        missions_.clear();
        ready_ = false;
    });
}
