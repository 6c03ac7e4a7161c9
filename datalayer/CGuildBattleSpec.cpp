/*
 * Keeps the battles, refusal tier, booked weekdays and score in step with the server's messages.
 * RegisterIntake hooks up the handlers; they decode into locals and touch the members only after
 * the overrun check, so a cut message leaves the earlier state standing. A full list replaces
 * battles_, while a single battle goes through SetBattle.
 */
#include "datalayer/CGuildBattleSpec.h"

#include <utility>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

// The order of the reads is the wire layout: eight 32-bit fields, then the text. Nothing is
// checked here, so a caller must test Overrun before it keeps the record.
GuildBattleRecord TakeBattle(engine::MessageReader& r) {
    GuildBattleRecord b;
    b.challengerId = r.TakeBits(32);
    b.challengedId = r.TakeBits(32);
    b.declaredTime = r.TakeBits(32);
    b.battleTime = r.TakeBits(32);
    b.modeId = static_cast<std::int32_t>(r.TakeBits(32));
    b.defenderId = r.TakeBits(32);
    b.state = static_cast<std::int32_t>(r.TakeBits(32));
    b.winnerId = r.TakeBits(32);
    b.gangName = r.TakeString();
    return b;
}

} // namespace

// Challenger, challenged and battle time together form the key: the same gangs at another time, or
// with the roles swapped, make a new entry. A replaced battle keeps its place in the list.
void CGuildBattleSpec::SetBattle(const GuildBattleRecord& battle) {
    for (GuildBattleRecord& b : battles_)
        if (b.challengerId == battle.challengerId && b.challengedId == battle.challengedId &&
            b.battleTime == battle.battleTime) {
            b = battle;
            return;
        }
    battles_.push_back(battle);
}

void CGuildBattleSpec::Clear() {
    battles_.clear();
    side_ = 0;
    bookedDays_ = 0;
    score_ = GuildBattleScore();
}

void CGuildBattleSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [i32 refusal tier][u8 booked weekdays][u16 n][n x battle]: the list, replaced whole.
    intake.On(msg::kGuildBattleList, [this](engine::MessageReader& r) {
        const std::int32_t side = static_cast<std::int32_t>(r.TakeBits(32));
        const std::uint32_t days = r.TakeBits(8);
        const unsigned n = r.TakeBits(16);
        std::vector<GuildBattleRecord> list;
        // The cap bounds the work for a large count; a list over it is then refused whole, not
        // shortened.
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) list.push_back(TakeBattle(r));
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 683: battle list too short; ignored");
            return;
        }
        side_ = side;
        SetBookedDays(days);
        battles_ = std::move(list);
    });
    // [battle] then, optionally, [u8 booked weekdays]: one battle added or replaced, and the bookings
    // replaced when they follow.
    intake.On(msg::kGuildBattleUpdate, [this](engine::MessageReader& r) {
        const GuildBattleRecord b = TakeBattle(r);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 684: battle too short; ignored");
            return;
        }
        SetBattle(b);
        // Eight bits must remain before the read because the mask is optional; without it the
        // earlier bookings stay. A mask of 0x21 books Sunday (bit 0) and Friday (bit 5).
        if (r.BitSize() >= r.Tell() + 8) SetBookedDays(r.TakeBits(8));
    });
    // [i32 score of side 0][i32 score of side 1][text gang of side 0][text gang of side 1].
    intake.On(msg::kGuildBattleScore, [this](engine::MessageReader& r) {
        GuildBattleScore score;
        score.score0 = static_cast<std::int32_t>(r.TakeBits(32));
        score.score1 = static_cast<std::int32_t>(r.TakeBits(32));
        score.name0 = r.TakeString();
        score.name1 = r.TakeString();
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 685: score too short; ignored");
            return;
        }
        score_ = std::move(score);
    });
    intake.On(msg::kGangLeave, [this](engine::MessageReader&) { Clear(); });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { Clear(); });
}
