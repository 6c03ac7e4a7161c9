// The treasure box's prizes, the rankings' reward flags and the operation placard's goods texts.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"

using datalayer::Key32, datalayer::KeyPair;

namespace {

const datalayer::XdsRecordReader<TreasurePrize>& TreasurePrizeReader() {
    using T = TreasurePrize;
    // The casts state each pointer as a member of TreasurePrize itself. For a member inherited
    // from a base class, &T::x would have the base's type instead. A cast cannot change the value
    // type, so pairing a signed member with an unsigned pointer still fails to compile.
    static const datalayer::XdsRecordReader<T> r{{"prizeGroup", &T::prizeGroup, true},
                                      {"kind", static_cast<std::int32_t T::*>(&T::frequencyKind), true},
                                      {"neededCount", static_cast<std::uint32_t T::*>(&T::valueP)},
                                      {"valueQ", static_cast<std::uint32_t T::*>(&T::valueQ)},
                                      {"rewardType", static_cast<std::int32_t T::*>(&T::rewardKind)},
                                      {"amount", static_cast<std::int32_t T::*>(&T::amount)},
                                      {"itemId", static_cast<std::int32_t T::*>(&T::itemTemplateId)},
                                      {"note", static_cast<std::string T::*>(&T::note)}};
    return r;
}

const datalayer::XdsRecordReader<RankParameter>& RankParameterReader() {
    using T = RankParameter;
    static const datalayer::XdsRecordReader<T> r{{"rankType", &T::rankType, true}, {"period", &T::period, true}, {"flag", &T::flag}};
    return r;
}

const datalayer::XdsRecordReader<PlacardText>& PlacardTextReader() {
    using T = PlacardText;
    static const datalayer::XdsRecordReader<T> r{{"goodsId", &T::goodsId, true}, {"spare", &T::spare}, {"text", &T::text}};
    return r;
}

} // namespace

void CDataTemplate::LoadTreasureTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    // Optional: a client without them has no box prizes, no ranking rewards and plain placard goods.
    ClearTreasureTables();
    // Without a key or a row check, several prizes may share a group and kind, and the values are
    // kept as read.
    treasurePrizes_.LoadOptional(host, dir, "TreasurePrize", ext, TreasurePrizeReader(), nullptr);
    // Rank type comes first and period second, as in GetRankParameter.
    rankParameters_.LoadOptional(host, dir, "RankParameter", ext, RankParameterReader(),
                                 [](const RankParameter& t) { return KeyPair(t.rankType, t.period); });
    placardTexts_.LoadOptional(host, dir, "PlacardText", ext, PlacardTextReader(),
                               [](const PlacardText& t) { return Key32(t.goodsId); });
}

// Loading starts with this call too, so rows of an earlier load cannot mix with the new ones.
void CDataTemplate::ClearTreasureTables() {
    treasurePrizes_.Clear();
    rankParameters_.Clear();
    placardTexts_.Clear();
}

// Answers whether the flag is set, not its value. A missing row and a cleared flag both give
// false.
bool CDataTemplate::GetRankParameter(std::int32_t rankType, std::int32_t period) const {
    const RankParameter* p = rankParameters_.Find(KeyPair(rankType, period));
    // Only the low byte counts: 0x101 gives true, while 0x100 gives false although it is not zero.
    return p && (p->flag & 0xFF) != 0;
}

// Null means these goods have no text.
const PlacardText* CDataTemplate::GetPlacardText(std::int32_t goodsId) const {
    return placardTexts_.Find(Key32(goodsId));
}
