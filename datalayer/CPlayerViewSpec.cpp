/*
 * Decodes the server's answer about an observed player and holds the result until the next answer
 * or logout. ApplyObserveAnswer reads the fixed fields, then takes five counted lists through
 * TakeList, everything into locals that are moved into the members once the last list is complete.
 * The handler set up by RegisterIntake runs it and logs a refusal, so a bad answer leaves the
 * previously viewed player on show.
 */
#include "datalayer/CPlayerViewSpec.h"

#include <cstring>

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

std::int32_t TakeInt(engine::MessageReader& r) {
    return static_cast<std::int32_t>(r.TakeBits(32));
}

// [u16 n] then n records of `bytes` bytes each. A count that the rest of the payload cannot hold is
// refused before anything is read: the answer is cut inside the list, and the reader is run to its end
// so that it reads as one.
template <class Record, class Decode>
bool TakeList(engine::MessageReader& r, std::size_t bytes, std::vector<Record>& out, Decode decode) {
    const unsigned n = r.TakeBits(16);
    if (r.Overrun()) return false;
    const std::size_t left = r.BitSize() - r.Tell();
    if (n > datalayer::PayloadCodec::kMaxListCount) return false;
    // The division of the payload is checked in bits: 3 records of 100 bytes need 2400 bits, so
    // with 2399 left the list is refused before memory is reserved for it.
    if (static_cast<std::size_t>(n) * bytes * 8 > left) {
        // One bit more than remains is what makes the read fail instead of ending exactly at the
        // end.
        r.TakeData(nullptr, left + 1);
        return false;
    }
    out.clear();
    out.reserve(n);
    // One buffer serves each record in turn, so decode has to copy what it needs and not keep the
    // pointer.
    std::vector<std::uint8_t> buffer(bytes);
    for (unsigned i = 0; i < n; ++i) {
        r.TakeData(buffer.data(), bytes * 8);
        if (r.Overrun()) return false;
        out.push_back(decode(buffer.data(), bytes));
    }
    return true;
}

} // namespace

void CPlayerViewSpec::Clear() {
    player_ = ViewedPlayer{};
    equipment_.clear();
    trumps_.clear();
    trumpItems_.clear();
    suites_.clear();
    titles_.clear();
}

bool CPlayerViewSpec::ApplyObserveAnswer(engine::MessageReader& r) {
    ViewedPlayer p;
    p.id = r.TakeBits64(64);
    p.name = r.TakeString();
    p.profession = TakeInt(r);
    p.level = TakeInt(r);
    p.gameVipTitle = TakeInt(r);
    p.partnerVipTitle = TakeInt(r);
    p.gangName = r.TakeString();
    p.spouseName = r.TakeString();
    p.openedTrumps = TakeInt(r);
    p.fightValue = TakeInt(r);
    p.attackSpeed = datalayer::PayloadCodec::ReadF32(r);
    p.physicalAttackMin = TakeInt(r);
    p.physicalAttackMax = TakeInt(r);
    p.magicAttackMin = TakeInt(r);
    p.magicAttackMax = TakeInt(r);
    p.physicalDefence = TakeInt(r);
    p.magicDefence = TakeInt(r);
    p.physicalToughLevel = TakeInt(r);
    p.magicToughLevel = TakeInt(r);
    // The pairs arrive in the order of ViewedPlayer::Rate; inserting or moving an enumerator
    // changes which pair lands in which slot.
    for (ViewedRate& rate : p.rates) {
        rate.base = datalayer::PayloadCodec::ReadF32(r);
        rate.points = TakeInt(r);
    }
    if (r.Overrun()) return false;

    auto item = [](const std::uint8_t* d, std::size_t n) { return ItemInstanceRecord::FromBytes(d, n); };
    auto trump = [](const std::uint8_t* d, std::size_t n) { return TrumpRecord::FromBytes(d, n); };
    auto suite = [](const std::uint8_t* d, std::size_t n) { return PartnerRecord::FromBytes(d, n); };
    std::vector<ItemInstanceRecord> equipment, trumpItems, titles;
    std::vector<TrumpRecord> trumps;
    std::vector<PartnerRecord> suites;
    // The || chain fixes the wire order: equipment, trumps, trump items, suites, titles. It stops
    // at the first list that fails, as the reader's position means nothing for the later ones.
    if (!TakeList(r, ItemInstanceRecord::kSize, equipment, item) || !TakeList(r, TrumpRecord::kSize, trumps, trump) ||
        !TakeList(r, ItemInstanceRecord::kSize, trumpItems, item) ||
        !TakeList(r, PartnerRecord::kSize, suites, suite) || !TakeList(r, ItemInstanceRecord::kSize, titles, item))
        return false;

    player_ = std::move(p);
    equipment_ = std::move(equipment);
    trumps_ = std::move(trumps);
    trumpItems_ = std::move(trumpItems);
    suites_ = std::move(suites);
    titles_ = std::move(titles);
    return true;
}

void CPlayerViewSpec::RegisterIntake(datalayer::DataIntake& intake) {
    intake.On(msg::kObserverResponse, [this](engine::MessageReader& r) {
        if (!ApplyObserveAnswer(r)) datalayer::DataLog::Write("message 608: cut short or list too long; ignored");
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { Clear(); });
}
