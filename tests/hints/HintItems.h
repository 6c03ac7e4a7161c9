// The items of the tooltip tests: the records the cases build their tooltips from.
#pragma once

#include <cstring>

#include "datalayer/ItemAttributeRecord.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PartnerRecord.h"
#include "datalayer/ShopGoodsRecord.h"
#include "datalayer/TemplateItemRecord.h"
#include "datalayer/TrumpRecord.h"
#include "game/hints/TalismanHint.h"

namespace hinttest {

// The suited helm as a template tooltip sees it: enhancement 701 (five stars), three of four sockets
// opened holding two jewels, magic item 702.
inline ItemAttributeRecord HelmSource() {
    ItemAttributeRecord a;
    a.openedSockets = 3;
    a.bonusId = 701;
    a.jewels[0] = 30101;
    a.jewels[2] = 30102;
    a.magicBonusId = 702;
    return a;
}

// The owned helm: 2 of 4 sockets opened with one jewel, worn down to 9.5 of 100, bound, time-limited,
// forged by a player whose name holds every XML special.
inline ItemInstanceRecord HelmInstance() {
    ItemInstanceRecord r;
    r.templateId = 10101;
    r.bonusId = 702;
    r.starBonusId = 701;
    r.gems[0] = 30101;
    r.openedSockets = 2;
    r.durability = 9.5f;
    r.flags = ItemInstanceRecord::kFlagBound;
    r.timedFlag = 1;
    r.remainingSeconds = 600;
    r.itemLevel = 0;
    const float rolled[12] = {40, 0.25f, 0, 6, 0, 2, 0, 0, 0, 3, 5, 5};
    std::memcpy(r.attributes, rolled, sizeof rolled);
    r.forgerName = "<&\"'>";
    r.guid = "helm-0001";
    return r;
}

inline TrumpRecord Talisman(int aptitude) {
    TrumpRecord t;
    t.templateId = 21101;
    t.level = 25;
    t.fightValue = 120;
    t.savvy = 8;
    t.physicalAttack = 30;
    t.magicAttack = 40;
    t.physicalDefence = 10;
    t.magicDefence = 12;
    t.hpRegain = 5;
    for (int& a : t.aptitudes) a = aptitude;
    t.spells[1] = 9101;
    t.composeCount = 2;
    t.composeLeft = 1;
    t.itemKey = "trump-0001";
    return t;
}

inline ItemInstanceRecord TalismanItem() {
    ItemInstanceRecord r;
    r.templateId = 21101;
    r.guid = "trump-0001";
    return r;
}

// A talisman hint whose grade the test chooses (grades 0 and 12 no aptitudes give).
class GradedTalismanHint : public TalismanHint {
public:
    void ForceGrade(int grade) { ApplyGrade(grade); }
};

inline PartnerRecord Fox(const char* name = "Fox <&\"'>") {
    PartnerRecord p;
    p.templateId = 24701;
    p.experience = 450;
    p.level = 2;
    p.status = 0;
    p.energy = 70;
    p.mood = 1;
    p.equipment[0] = 25101;
    p.equipment[2] = 99999; // no such template
    p.talentSlots[0] = 2;
    p.talentSlots[1] = 1;
    p.furnaceSlots = 4;
    p.name = name;
    return p;
}

inline ShopGoodsRecord Goods() {
    ShopGoodsRecord g;
    g.itemTemplateId = 10102;
    g.prices[0] = {3, 500, 0};
    g.prices[1] = {10, 20, 0};
    g.prices[2] = {ShopGoodsRecord::kItemCurrency, 3, 30101};
    g.requirements[0] = {1, 1, 100};
    g.requirements[1] = {2, 7, 1};
    g.requirements[2] = {3, 0, 4};
    g.bindKind = 1;
    return g;
}

} // namespace hinttest
