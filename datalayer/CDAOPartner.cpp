/*
 * Keeps what the server tells about partners and their talents, and sends talent arrangements
 * back. RegisterIntake hooks up the message handlers; they read a message into local records first
 * and pass them to the setters only when the whole message could be read, so a bad message changes
 * nothing that was known. GetFellowList reads the talent map those handlers fill. RemoveFellow
 * goes the other way and leaves the map alone: new talent states enter through messages 653 and
 * 654.
 */
#include "datalayer/CDAOPartner.h"

#include "datalayer/DataHost.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

constexpr std::uint32_t kClassToServer = 6;
// More changes than the 27 talent slots hold is no arrangement.
constexpr std::uint32_t kMaxTalents = 512;

// The overrun state is asked once, after the last field, so a false result means t may hold partly
// read values and must be dropped.
bool ReadTalent(engine::MessageReader& r, TalentRecord& t) {
    t.talentId = static_cast<std::int32_t>(r.TakeBits(32));
    t.ownerId = r.TakeBits(32);
    t.level = static_cast<std::int32_t>(r.TakeBits(32));
    t.slot = static_cast<std::int32_t>(r.TakeBits(32));
    t.bank = static_cast<std::int32_t>(r.TakeBits(32));
    return !r.Overrun();
}

bool ReadPartner(engine::MessageReader& r, PartnerRecord& out) {
    PartnerRecord::Bytes b{};
    // TakeData counts in bits: the 152-byte record takes 1216 of them. The caller's record is
    // written only after the overrun test, so it keeps its old content when this returns false.
    r.TakeData(b.data(), b.size() * 8);
    if (r.Overrun()) return false;
    out = PartnerRecord::FromBytes(b.data(), b.size());
    return true;
}

} // namespace

std::vector<TalentRecord> CDAOPartner::GetFellowList() const {
    std::vector<TalentRecord> list;
    list.reserve(talents_.size());
    for (const auto& [id, t] : talents_) list.push_back(t);
    return list;
}

bool CDAOPartner::RemoveFellow(const std::vector<TalentChange>& changes) const {
    datalayer::DataHost* host = DataLayerHost();
    // Without a host or a writer nothing has been sent yet, and the caller gets false.
    engine::MessageWriter* w = host ? host->NewMessageWriter() : nullptr;
    if (!w) return false;
    w->PutBits(kClassToServer, 32);
    w->PutBits(msg::kTalentEquip, 32);
    // The count leads, so an empty arrangement is still a full message of three 32-bit values; two
    // changes make 3 + 2 x 3 = 9 values.
    w->PutBits(static_cast<std::uint32_t>(changes.size()), 32);
    for (const TalentChange& c : changes) {
        w->PutBits(static_cast<std::uint32_t>(c.bank), 32);
        w->PutBits(static_cast<std::uint32_t>(c.dataSlot), 32);
        w->PutBits(static_cast<std::uint32_t>(c.talentId), 32);
    }
    const bool sent = host->SendToServer(w);
    // The result is held in a local so the writer is released whether the send worked or not.
    w->Release();
    return sent;
}

void CDAOPartner::RegisterIntake(datalayer::DataIntake& intake) {
    // [u32 talent id][u32 owner id][i32 level][i32 slot][i32 bank]: one innate's state
    intake.On(msg::kTalentOneDetail, [this](engine::MessageReader& r) {
        TalentRecord t;
        if (!ReadTalent(r, t)) {
            datalayer::DataLog::Write("message 654: innate record too short; ignored");
            return;
        }
        SetTalent(t);
    });
    // [u32 count] then count x the record of 654: every innate, replacing what was known.
    intake.On(msg::kTalentAllDetail, [this](engine::MessageReader& r) {
        const std::uint32_t count = r.TakeBits(32);
        // The count is tested before the vector is sized with it; 512 still passes, 513 does not.
        if (r.Overrun() || count > kMaxTalents) {
            datalayer::DataLog::Write("message 653: innate list malformed; ignored");
            return;
        }
        std::vector<TalentRecord> list(count);
        for (TalentRecord& t : list)
            if (!ReadTalent(r, t)) {
                datalayer::DataLog::Write("message 653: innate list too short; ignored");
                return;
            }
        // Clearing waits until the last record was read. A count of 0 is valid and empties the
        // map; of two records with the same id the later one stays.
        ClearTalents();
        for (const TalentRecord& t : list) SetTalent(t);
    });
    // [u32 character id][152-byte partner record]: the partner the character wears.
    intake.On(msg::kPartnerUpdate, [this](engine::MessageReader& r) {
        const std::uint32_t characterId = r.TakeBits(32);
        PartnerRecord p;
        if (!ReadPartner(r, p)) {
            datalayer::DataLog::Write("message 645: partner record too short; ignored");
            return;
        }
        SetFellow(characterId, p);
    });
    // [u32 container][u32 slot][item key text][152-byte partner record]: the record of a partner item.
    intake.On(msg::kPartnerUpdate4Pack, [this](engine::MessageReader& r) {
        // Container and slot are not stored, but they must be taken to reach the key behind them.
        r.TakeBits(32);
        r.TakeBits(32);
        const std::string key = r.TakeString();
        PartnerRecord p;
        if (!ReadPartner(r, p) || key.empty()) {
            datalayer::DataLog::Write("message 646: partner item record malformed; ignored");
            return;
        }
        SetFellowByItem(key, p);
    });
    // [u32 character id][item key text][152-byte partner record]: a character's partner item instance.
    intake.On(msg::kPartnerItemInstNotify, [this](engine::MessageReader& r) {
        const std::uint32_t characterId = r.TakeBits(32);
        const std::string key = r.TakeString();
        PartnerRecord p;
        if (!ReadPartner(r, p) || key.empty()) {
            datalayer::DataLog::Write("message 254: partner item record malformed; ignored");
            return;
        }
        SetFellowByItem(key, p);
        SetFellow(characterId, p);
    });
    // [u32 character id][i32 level][i32 status][i32 refining state]: a friend's partner brief. A fifth value,
    // the friend's talent points, goes to the friend's sociality record.
    intake.On(msg::kFriendPartnerBrief, [this](engine::MessageReader& r) {
        const std::uint32_t characterId = r.TakeBits(32);
        PartnerBrief b;
        b.level = static_cast<std::int32_t>(r.TakeBits(32));
        b.status = static_cast<std::int32_t>(r.TakeBits(32));
        b.refiningState = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 649: partner brief too short; ignored");
            return;
        }
        SetFellowSlot(characterId, b);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) {
        ClearTalents();
        briefs_.clear();
    });
}
