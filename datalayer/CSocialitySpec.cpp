/*
 * Stores what the local player knows of other characters in three separate places: relations by
 * id, relations by name, and person records by id. List messages are decoded into temporaries and
 * stored only when complete, adding or replacing records. Messages about a single field or value
 * change only records that already exist and ignore unknown ids. Name queries look at the named
 * relations first and go through the persons to the id relations otherwise.
 */
#include "datalayer/CSocialitySpec.h"

#include <string>
#include <vector>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

// Replaces the whole bit set and leaves the friendship value of an existing relation alone. Zero
// erases the entry, so its friendship value goes too.
void CSocialitySpec::SetRelationById(std::uint32_t characterId, std::uint32_t relationBits) {
    if (relationBits == 0) {
        relations_.Erase(characterId);
        return;
    }
    relations_[characterId].flags = relationBits;
}

// One shared bit is enough: flags 18 (friend and enemy) asked with 3 (blacklist or friend) share
// bit 2, so the answer is true. A mask of 0 gives false.
bool CSocialitySpec::HasRelationById(std::uint32_t characterId, std::uint32_t relationBits) const {
    const RelationEntry* entry = relations_.Find(characterId);
    return entry && (entry->flags & relationBits) != 0;
}

// The name is not resolved to an id, so the relations kept by id do not change.
void CSocialitySpec::SetRelation(const std::string& name, std::uint32_t relationBits) {
    if (relationBits == 0)
        namedRelations_.erase(name);
    else
        namedRelations_[name] = relationBits;
}

bool CSocialitySpec::HasRelation(const std::string& name, std::uint32_t relationBits) const {
    const auto it = namedRelations_.find(name);
    // A named relation decides alone, even when its answer is no: a name set to 1 and asked for 2
    // gives false, whatever the id relation of that character holds.
    if (it != namedRelations_.end()) return (it->second & relationBits) != 0;
    // Names are not a key here, so this is a linear scan, and the first person with the name
    // settles the answer.
    for (const auto& entry : persons_)
        if (entry.second.name == name) return HasRelationById(entry.first, relationBits);
    return false;
}

// Gang titles and the duel opponent are not touched.
void CSocialitySpec::ClearRelations() {
    relations_.Clear();
    namedRelations_.clear();
    persons_.Clear();
}

int CSocialitySpec::CountRelations(std::uint32_t relationBit, int) const {
    int count = 0;
    for (const auto& entry : relations_)
        if (entry.second.flags & relationBit) ++count;
    return count;
}

std::int32_t CSocialitySpec::GetFriendsValue() const {
    // Summed in 64 bits and clamped at the end, so the total cannot wrap: two friends at
    // 2,000,000,000 each make 4,000,000,000, returned as 2,147,483,647.
    std::int64_t sum = 0;
    for (const auto& entry : relations_)
        if (entry.second.flags & kFriend) sum += entry.second.friendship;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(sum);
}

void CSocialitySpec::SetFriendship(std::uint32_t characterId, std::int32_t value) {
    relations_[characterId].friendship = value;
}

void CSocialitySpec::SetPerson(const SocialityPerson& person) {
    persons_[person.characterId] = person;
}

// The reads follow the wire order and must not be rearranged. Overrun is checked once, after the
// last field, so on false the record may be partly filled and must be discarded.
bool CSocialitySpec::ReadPerson(engine::MessageReader& r, SocialityPerson& p) {
    p.characterId = r.TakeBits(32);
    p.online = static_cast<std::uint8_t>(r.TakeBits(8));
    p.sex = static_cast<std::int32_t>(r.TakeBits(32));
    p.line = static_cast<std::int32_t>(r.TakeBits(32));
    p.profession = static_cast<std::int32_t>(r.TakeBits(32));
    p.clanPost = static_cast<std::int32_t>(r.TakeBits(32));
    p.gangPost = static_cast<std::int32_t>(r.TakeBits(32));
    p.clanFigure = static_cast<std::int32_t>(r.TakeBits(32));
    p.gangFigure = static_cast<std::int32_t>(r.TakeBits(32));
    p.level = static_cast<std::int32_t>(r.TakeBits(16));
    p.titleId = static_cast<std::int32_t>(r.TakeBits(16));
    p.name = r.TakeString();
    p.secondText = r.TakeString();
    p.flags = r.TakeBits(32);
    p.gameVipTitle = static_cast<std::int32_t>(r.TakeBits(32));
    p.partnerVipTitle = static_cast<std::int32_t>(r.TakeBits(32));
    p.titleText = r.TakeString();
    p.gangFigure2 = r.TakeBits(32);
    return !r.Overrun();
}

bool CSocialitySpec::TakeMemberList(engine::MessageReader& r, std::uint32_t messageId,
                                    std::vector<std::uint32_t>& ids) {
    const unsigned n = r.TakeBits(16);
    std::vector<SocialityPerson> list;
    // The overrun test ends the loop early: a count of 50 with data for 3 persons stops after the
    // fourth, incomplete one.
    for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount && !r.Overrun(); ++i) {
        SocialityPerson person;
        ReadPerson(r, person);
        list.push_back(std::move(person));
    }
    // A count above the cap is refused as well, so a list is stored whole or not at all.
    if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) {
        datalayer::DataLog::Write("message " + std::to_string(messageId) + ": member list too short; ignored");
        return false;
    }
    // Emptied only after the checks, so a refused message leaves the caller's ids as they were. A
    // character listed twice appears twice in the ids but has one person record, the later one.
    ids.clear();
    for (const SocialityPerson& person : list) {
        SetPerson(person);
        ids.push_back(person.characterId);
    }
    return true;
}

// The handlers capture this object's address, so it must outlive any dispatch by the intake.
void CSocialitySpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u16 n][n x {person, u32 relation bits, i32 friendship}]: each person refilled, its relation
    // replaced (no bits: the relation ends). A cut list changes nothing.
    intake.On(msg::kNotifyCharRelation, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        struct Arrival {
            SocialityPerson person;
            std::uint32_t flags;
            std::int32_t friendship;
        };
        std::vector<Arrival> list;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount && !r.Overrun(); ++i) {
            Arrival a;
            ReadPerson(r, a.person);
            a.flags = r.TakeBits(32);
            a.friendship = static_cast<std::int32_t>(r.TakeBits(32));
            list.push_back(std::move(a));
        }
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 174: relation list too short; ignored");
            return;
        }
        for (const Arrival& a : list) {
            SetPerson(a.person);
            SetRelationById(a.person.characterId, a.flags);
            // The test is needed because operator[] would create the relation again right after
            // SetRelationById erased it for zero bits.
            if (a.flags) relations_[a.person.characterId].friendship = a.friendship;
        }
    });
    // [u64 character id][u32 relation bits]: those bits end; a relation without bits is gone.
    intake.On(msg::kNotifyRelationRemove, [this](engine::MessageReader& r) {
        // The maps are keyed by 32-bit ids, so only the low half of the 64-bit id is used.
        const auto id = static_cast<std::uint32_t>(r.TakeBits64(64));
        const std::uint32_t bits = r.TakeBits(32);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 175: payload too short; ignored");
            return;
        }
        RelationEntry* entry = relations_.Find(id);
        if (!entry) return;
        // With flags 18, removing 16 leaves 2 and the friendship value stays. Removing 2 next
        // leaves 0, and the entry is erased with its value.
        entry->flags &= ~bits;
        if (entry->flags == 0) relations_.Erase(id);
    });
    // [u32 character id][i32 change]: the friendship value of a known relation grows by the change.
    intake.On(msg::kUpdateFriendInfo, [this](engine::MessageReader& r) {
        const std::uint32_t id = r.TakeBits(32);
        const auto change = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 176: payload too short; ignored");
            return;
        }
        RelationEntry* entry = relations_.Find(id);
        if (!entry) return;
        // Added in 64 bits, then clamped: 2,147,483,600 plus 100 is stored as 2,147,483,647.
        const std::int64_t value = std::int64_t(entry->friendship) + change;
        entry->friendship = value > INT32_MAX ? INT32_MAX : (value < INT32_MIN ? INT32_MIN : std::int32_t(value));
    });
    // [u64 character id][u32 status][1 bit online].
    intake.On(msg::kNotifyCharStatus, [this](engine::MessageReader& r) {
        const auto id = static_cast<std::uint32_t>(r.TakeBits64(64));
        // The status is not kept, but it must be read to reach the online bit behind it.
        r.TakeBits(32);
        const std::uint32_t online = r.TakeBits(1);
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 177: payload too short; ignored");
            return;
        }
        if (SocialityPerson* person = MutablePerson(id)) person->online = online ? 1 : 0;
    });
    // A friend's partner brief (649) may end with the friend's talent points:
    // [u32 character id][i32 level][i32 status][i32 refining state][i32 talent points].
    intake.On(msg::kFriendPartnerBrief, [this](engine::MessageReader& r) {
        const std::uint32_t id = r.TakeBits(32);
        r.TakeBits(32);
        r.TakeBits(32);
        r.TakeBits(32);
        // The remaining length is tested before the fifth read, so a brief without points returns
        // quietly. After the four reads a 128-bit payload has 0 bits left, while a 160-bit one has
        // exactly 32 and passes.
        if (r.Overrun() || r.BitSize() - r.Tell() < 32) return; // no talent points: the brief's own handler speaks
        const auto points = static_cast<std::int32_t>(r.TakeBits(32));
        if (SocialityPerson* person = MutablePerson(id)) person->talentPoints = points;
    });
    // [u64 character id][u32 value]: one field of a known person.
    auto field = [this](std::uint32_t messageId, void (*apply)(SocialityPerson&, std::uint32_t)) {
        return [this, messageId, apply](engine::MessageReader& r) {
            const auto id = static_cast<std::uint32_t>(r.TakeBits64(64));
            const std::uint32_t value = r.TakeBits(32);
            if (r.Overrun()) {
                datalayer::DataLog::Write("message " + std::to_string(messageId) + ": payload too short; ignored");
                return;
            }
            if (SocialityPerson* person = MutablePerson(id)) apply(*person, value);
        };
    };
    intake.On(msg::kBuddyUpdateThread, field(msg::kBuddyUpdateThread, [](SocialityPerson& p, std::uint32_t v) {
                  p.line = static_cast<std::int32_t>(v);
              }));
    intake.On(msg::kBuddyUpdateLevel, field(msg::kBuddyUpdateLevel, [](SocialityPerson& p, std::uint32_t v) {
                  // Keeps the level in the 16-bit range ReadPerson gives it: 0x1002A becomes 42.
                  p.level = static_cast<std::int32_t>(v & 0xFFFF);
              }));
    // These are the person's own flags, not the relation bits kept in relations_.
    intake.On(msg::kBuddyUpdateChatChannel, field(msg::kBuddyUpdateChatChannel,
                                                  [](SocialityPerson& p, std::uint32_t v) { p.flags = v; }));
    intake.On(msg::kBuddyUpdateGangAbility, field(msg::kBuddyUpdateGangAbility,
                                                  [](SocialityPerson& p, std::uint32_t v) { p.gangFigure2 = v; }));
    // [u64 character id][u32 game VIP title][u32 partner-platform VIP title].
    intake.On(msg::kBuddyUpdateVipInfo, [this](engine::MessageReader& r) {
        const auto id = static_cast<std::uint32_t>(r.TakeBits64(64));
        const auto game = static_cast<std::int32_t>(r.TakeBits(32));
        const auto partner = static_cast<std::int32_t>(r.TakeBits(32));
        // Both titles are read before either is stored, so a cut payload changes neither.
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 184: payload too short; ignored");
            return;
        }
        if (SocialityPerson* person = MutablePerson(id)) {
            person->gameVipTitle = game;
            person->partnerVipTitle = partner;
        }
    });
    // [u32 character id][u32 field][u32 value]: field 7 the clan post, 8 the gang post; others are kept
    // by no record.
    intake.On(msg::kBuddyFieldUpdate, [this](engine::MessageReader& r) {
        // The id travels in 32 bits here, unlike the 64-bit ids of the messages handled just
        // above.
        const std::uint32_t id = r.TakeBits(32);
        const std::uint32_t which = r.TakeBits(32);
        const auto value = static_cast<std::int32_t>(r.TakeBits(32));
        if (r.Overrun()) {
            datalayer::DataLog::Write("message 185: payload too short; ignored");
            return;
        }
        SocialityPerson* person = MutablePerson(id);
        if (!person) return;
        if (which == 7) person->clanPost = value;
        if (which == 8) person->gangPost = value;
    });
}
