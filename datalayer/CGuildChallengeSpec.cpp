/*
 * Decodes the gang's challenges into a local vector and moves it into place only once the whole
 * message has been read, so a cut or oversized list leaves the last one standing; logout empties
 * it.
 */
#include "datalayer/CGuildChallengeSpec.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

GuildChallengeProgress TakeProgress(engine::MessageReader& r) {
    GuildChallengeProgress p;
    p.challengeId = static_cast<std::int32_t>(r.TakeBits(32));
    p.completionTime = r.TakeBits(32);
    p.kind = static_cast<std::uint8_t>(r.TakeBits(8));
    p.state = static_cast<std::uint8_t>(r.TakeBits(8));
    // The length of the checkPoints array is part of the wire layout: a check point takes 5 bytes,
    // after 10 bytes of fixed fields, so resizing the array shifts whatever is read next.
    for (GuildChallengeProgress::CheckPoint& c : p.checkPoints) {
        c.state = static_cast<std::uint8_t>(r.TakeBits(8));
        c.progress = static_cast<std::int32_t>(r.TakeBits(32));
    }
    return p;
}

} // namespace

void CGuildChallengeSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u16 n][n x challenge]: the gang's challenges, replaced whole.
    intake.On(msg::kGuildChallengeInfo, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        std::vector<GuildChallengeProgress> list;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) list.push_back(TakeProgress(r));
        // A count equal to kMaxListCount still passes.
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 681: challenge list too short; ignored");
            return;
        }
        challenges_ = std::move(list);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { ClearChallenges(); });
}
