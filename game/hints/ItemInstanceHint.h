// The tooltip of an owned item: the template's lines where the instance adds nothing, and the lines that
// depend on the one item (remaining time, binding, durability and repair, rolled values, sockets...).
#pragma once

#include "game/hints/ItemHint.h"

struct ItemInstanceRecord;

class ItemInstanceHint : public ItemHint {
public:
    static constexpr int kDrillImage = 1000454;

    ItemInstanceHint();
    ~ItemInstanceHint() override;

    std::string* GetText(std::string* out) override;

    // Overrides of the template lines.
    std::string* ExistTimeLine(std::string* out) override; // the remaining time
    std::string* BindLine(std::string* out) override;
    std::string* DurabilityLine(std::string* out) override;
    std::string* HpLevelLine(std::string* out) override;
    std::string* SpRegenLine(std::string* out) override;
    std::string* PhysicalAttackLevelLine(std::string* out) override;
    std::string* MagicalAttackLevelLine(std::string* out) override;
    std::string* PhysicalHitLine(std::string* out) override;
    std::string* MagicalHitLine(std::string* out) override;
    std::string* PhysicalDodgeLine(std::string* out) override;
    std::string* MagicalDodgeLine(std::string* out) override;
    std::string* PhysicalCriticalLine(std::string* out) override;
    std::string* MagicalCriticalLine(std::string* out) override;
    std::string* AttackSpeedLine(std::string* out) override;
    std::string* PhysicalToughLine(std::string* out) override;
    std::string* MagicalToughLine(std::string* out) override;
    std::string* AvailableTimeLine(std::string* out) override;
    std::string* ItemLevelLine(std::string* out) override;
    std::string* AppraiseLine(std::string* out) override;
    std::string* SellPriceLine(std::string* out) override;
    std::string* SpeakerTimeLine(std::string* out) override;
    std::string* HangUpTimeLine(std::string* out) override;
    std::string* RemainEnergyLines(std::string* out) override;
    // Added at the end of the table.
    virtual std::string* InstanceStarLine(std::string* out);
    virtual std::string* MemoryItemLine(std::string* out);

    // Plain lines of the instance order.
    std::string* RemainTimeLine(std::string* out) { return ExistTimeLine(out); }
    std::string* EquippedLine(std::string* out);
    std::string* PowerLine(std::string* out);
    std::string* BusinessTicketLine(std::string* out);
    std::string* RepairPriceLine(std::string* out);
    std::string* MagicItemLine(std::string* out);
    std::string* InlayLines(std::string* out);
    std::string* PetLine(std::string* out);
    std::string* PartnerExpLine(std::string* out);
    std::string* ForgeLine(std::string* out);

    // Empty without a template or an instance.
    std::string* Build(std::string* out);

    // Stores the record; with its template found, sets the template, the enhancement of equipment and the
    // bonus entries.
    void SetInstance(const ItemInstanceRecord* item);
    const ItemInstanceRecord* GetInstance() const { return instance_; }

    // Current durability at most a tenth of the maximum.
    bool IsDurabilityLow() const;

protected:
    std::string* InstanceAttributeLine(std::string* out, int index, const char* intKey, const char* percentKey,
                                       int entry);

    const ItemInstanceRecord* instance_ = nullptr;
};
