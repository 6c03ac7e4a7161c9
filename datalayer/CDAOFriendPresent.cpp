/*
 * Collects announced presents in a map keyed by present id. The message handler reads a whole
 * record and AddPresent stores it under a size cap; entries leave through RemovePresent, Clear or
 * a logout. A pointer from GetPresent is good until its entry is removed.
 */
#include "datalayer/CDAOFriendPresent.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {
constexpr std::uint32_t kMsgPresentNotify = 187; // INLMSG_S2C_FRIEND_LARGESS_SPRING_NOTIFY
}

const FriendPresentRecord* CDAOFriendPresent::GetPresent(std::uint32_t presentId) const {
    auto it = presents_.find(presentId);
    return it == presents_.end() ? nullptr : &it->second;
}

void CDAOFriendPresent::AddPresent(std::uint32_t presentId, const FriendPresentRecord& record) {
    // The cap applies to new ids: with 64 presents held, a 65th id is refused, while an id already
    // held passes and has its record overwritten.
    if (presents_.size() >= kMaxPresents && !presents_.count(presentId)) {
        datalayer::DataLog::Write("message 187: too many pending presents; refused");
        return;
    }
    presents_[presentId] = record;
}

void CDAOFriendPresent::RegisterIntake(datalayer::DataIntake& intake) {
    // [u32 present id][text friend's name][i32 reference][i32 template kind][i32 template level][i32 degree].
    // A cut announcement is refused.
    intake.On(kMsgPresentNotify, [this](engine::MessageReader& r) {
        const std::uint32_t id = r.TakeBits(32);
        char name[kNameBytes] = {};
        r.TakeText(name, sizeof name);
        FriendPresentRecord record;
        record.friendName = name;
        record.reference = static_cast<std::int32_t>(r.TakeBits(32));
        record.templateKind = static_cast<std::int32_t>(r.TakeBits(32));
        record.templateLevel = static_cast<std::int32_t>(r.TakeBits(32));
        record.degree = static_cast<std::int32_t>(r.TakeBits(32));
        // One test after the last read covers the whole record, so a partly filled one does not
        // reach the map.
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 187: present cut short; refused");
            return;
        }
        AddPresent(id, record);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { Clear(); });
}
