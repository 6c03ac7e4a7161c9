// The tooltip of a partner (fellow): an instance tooltip whose partner lines read the live partner record.
#pragma once

#include "game/hints/ItemInstanceHint.h"

struct PartnerRecord;
struct NameDescRecord;
class RichTooltip;

class FellowHint : public ItemInstanceHint {
public:
    FellowHint();
    ~FellowHint() override;

    // Empty without a partner record.
    std::string* GetText(std::string* out) override;
    std::string* NameLine(std::string* out) override;
    std::string* FellowLevelLine(std::string* out) override;
    std::string* FellowExpLine(std::string* out) override;
    std::string* FellowUpgradeExpLine(std::string* out) override;
    std::string* FellowEnergyLine(std::string* out) override;
    std::string* FellowStatusLine(std::string* out) override;
    std::string* FellowMoodLine(std::string* out) override;
    std::string* FellowStovesLine(std::string* out) override;
    std::string* FellowEquipSlotsALine(std::string* out) override;
    std::string* FellowEquipSlotsBLine(std::string* out) override;
    std::string* FellowEquipSlotsCLine(std::string* out) override;
    // One of the four equipped items (0 head, 1 back, 2 upper limbs, 3 lower limbs).
    std::string* EquipmentLine(std::string* out, int place);

    // Stores the record and, with one, its partner template.
    void SetFellow(const PartnerRecord* fellow);

private:
    const PartnerRecord* fellow_ = nullptr;
};

// The partner property page's tips: the record's name and description in white; null for a null record.
RichTooltip* ShowFellowMoodHint(const NameDescRecord* mood);
RichTooltip* ShowFellowStatusHint(const NameDescRecord* status);
