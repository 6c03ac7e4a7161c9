// The observed player: the record and the lists of the server's observe answer (INLMSG_OBSERVER_RESPONSE,
// 608). The list names are the data layer's old ones and do not say what they hold: GetViewedAttributes
// is the worn equipment (the mount among it, slot 14), GetViewedEquipment the trump records, paired by
// index with the trump items of GetViewedTrumps, GetViewedSuites the 152-byte entries and GetViewedTitles
// the items that go with them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PartnerRecord.h"
#include "datalayer/TrumpRecord.h"

namespace datalayer {
class DataIntake;
}
namespace engine {
class MessageReader;
}

// A percentage the property pages compute: base (a float) and points (a count) of the player.
struct ViewedRate {
    float base = 0.0f;
    std::int32_t points = 0;
};

struct ViewedPlayer {
    enum Rate { kPhysicalHit, kPhysicalStrongHit, kMagicHit, kMagicStrongHit, kPhysicalDodge, kMagicDodge, kRateCount };

    std::uint64_t id = 0; // 0: no player
    std::string name;     // UTF-8
    std::int32_t profession = 0;
    std::int32_t level = 0;
    std::int32_t gameVipTitle = 0;    // 0 none
    std::int32_t partnerVipTitle = 0; // 0 none
    std::string gangName;             // UTF-8, empty without a gang
    std::string spouseName;           // UTF-8, empty without a spouse
    std::int32_t openedTrumps = 0;
    std::int32_t fightValue = 0;
    float attackSpeed = 0.0f;
    std::int32_t physicalAttackMin = 0, physicalAttackMax = 0;
    std::int32_t magicAttackMin = 0, magicAttackMax = 0;
    std::int32_t physicalDefence = 0, magicDefence = 0;
    std::int32_t physicalToughLevel = 0, magicToughLevel = 0;
    ViewedRate rates[kRateCount];
};

class CPlayerViewSpec {
public:
    const ViewedPlayer& GetViewedPlayer() const { return player_; }
    const std::vector<ItemInstanceRecord>& GetViewedAttributes() const { return equipment_; }
    const std::vector<TrumpRecord>& GetViewedEquipment() const { return trumps_; }
    const std::vector<ItemInstanceRecord>& GetViewedTrumps() const { return trumpItems_; }
    const std::vector<PartnerRecord>& GetViewedSuites() const { return suites_; }
    const std::vector<ItemInstanceRecord>& GetViewedTitles() const { return titles_; }
    // The records are current as soon as the answer arrived; nothing is left to bring up to date.
    void RefreshViewedPlayer() {}

    // The viewed player's worn item of that template, or null.
    const ItemInstanceRecord* GetViewedItem(std::int32_t itemTemplateId) const {
        for (const ItemInstanceRecord& item : equipment_)
            if (item.templateId == itemTemplateId && itemTemplateId != 0) return &item;
        return nullptr;
    }
    void SetViewedItems(std::vector<ItemInstanceRecord> items) { equipment_ = std::move(items); }
    void Clear();

    // Reads an observe answer's payload; false (and nothing changed) when it is cut short or a list is
    // longer than the payload's rest.
    bool ApplyObserveAnswer(engine::MessageReader& r);
    void RegisterIntake(datalayer::DataIntake& intake);

private:
    ViewedPlayer player_;
    std::vector<ItemInstanceRecord> equipment_;
    std::vector<TrumpRecord> trumps_;
    std::vector<ItemInstanceRecord> trumpItems_;
    std::vector<PartnerRecord> suites_;
    std::vector<ItemInstanceRecord> titles_;
};
