// The linked-equipment tooltip: with all ten linked places filled, the set's bonus depends on the lowest
// star count among the pieces and on their lowest level requirement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/hints/Hint.h"

struct ItemInstanceRecord;
class RichTooltip;

struct LinkEquipLevels {
    std::int32_t minLevel = 0; // the lowest level requirement of the counted pieces
    std::int32_t minStar = 0;  // the lowest star count, written only for a full set
};

// The equipment slot numbers 0 to 8 and 15.
bool IsLinkEquipSlot(int slot);
// True when all ten places hold a counted piece (known template, not worn out). The level is written when
// any piece counted, the star count only for exactly ten.
bool ComputeLinkEquipLevels(const std::vector<ItemInstanceRecord>& equipment, LinkEquipLevels* levels);
// 10 x ((level - 1) div 10) + 5, levels below 1 taken as 1.
std::int32_t LinkEquipLevelFactor(std::int32_t level);

class LinkEquipHint : public Hint {
public:
    explicit LinkEquipHint(const LinkEquipLevels* levels) : levels_(levels) {}
    std::string* GetText(std::string* out) override;

private:
    const LinkEquipLevels* levels_;
};

// The hint's text as a tooltip; null without levels.
RichTooltip* ShowLinkEquipHint(const LinkEquipLevels* levels);
