#include "datalayer/CClanSpec.h"

#include <string>
#include <vector>

#include "datalayer/CSocialitySpec.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

void CClanSpec::RegisterIntake(datalayer::DataIntake& intake, CSocialitySpec& sociality) {
    // [u16 n][n x person]: the members, replaced whole; a cut list changes nothing.
    intake.On(msg::kClanMemberNotify, [this, &sociality](engine::MessageReader& r) {
        std::vector<std::uint32_t> ids;
        if (!sociality.TakeMemberList(r, msg::kClanMemberNotify, ids)) return;
        ClearMembers();
        for (std::uint32_t id : ids) AddMember(id);
    });
    // [u32 clan id][text name][i32 level][i32 value][i32 boom][i32 free join][u32 leader change s][text bulletin]
    intake.On(msg::kClanUpdate, [this](engine::MessageReader& r) {
        ClanRecord clan;
        clan.id = r.TakeBits(32);
        clan.name = r.TakeString();
        clan.level = static_cast<std::int32_t>(r.TakeBits(32));
        clan.value = static_cast<std::int32_t>(r.TakeBits(32));
        clan.boom = static_cast<std::int32_t>(r.TakeBits(32));
        clan.freeJoin = static_cast<std::int32_t>(r.TakeBits(32));
        clan.leaderChangeTime = r.TakeBits(32);
        clan.bulletin = r.TakeString();
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 548: clan record too short; ignored");
            return;
        }
        if (clan.id == 0) {
            ClearClan();
            return;
        }
        clan_ = clan;
    });
    // [u16 n][n x {u32 character id, u32 clan post}]: the members' posts.
    intake.On(msg::kClanUpdateTitle, [&sociality](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        std::vector<std::pair<std::uint32_t, std::int32_t>> posts;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount && !r.Overrun(); ++i) {
            const std::uint32_t id = r.TakeBits(32);
            posts.emplace_back(id, static_cast<std::int32_t>(r.TakeBits(32)));
        }
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 549: post list too short; ignored");
            return;
        }
        for (const auto& post : posts) {
            const SocialityPerson* known = sociality.GetPerson(post.first);
            if (!known) continue;
            SocialityPerson person = *known;
            person.clanPost = post.second;
            sociality.SetPerson(person);
        }
    });
    // [u32 leave time s]: the player left the clan (the leave time also comes as player attribute 108).
    intake.On(msg::kClanLeave, [this](engine::MessageReader&) { ClearClan(); });
}
