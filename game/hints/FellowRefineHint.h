// The tooltip of a partner refining slot: what is refined, its state and the time left.
#pragma once

#include "game/hints/Hint.h"

struct ItemTemplate;
struct RefineProduct;
struct RefineSlotRecord;
class RichTooltip;

class FellowRefineHint : public Hint {
public:
    FellowRefineHint();
    ~FellowRefineHint() override;

    std::string* GetText(std::string* out) override;
    // Stores the slot; its product template is looked up only for a slot in use, its item only when the
    // product template exists.
    void SetSlot(const RefineSlotRecord* slot);
    const ItemTemplate* GetItem() const { return item_; }

private:
    const RefineSlotRecord* slot_ = nullptr;
    const RefineProduct* product_ = nullptr;
    const ItemTemplate* item_ = nullptr;
};

// The item lines of a refined or produced item: its name (yellow), kind name and, for kinds other than 11,
// its level (above 0).
void AppendRefineItemLines(std::string& out, const ItemTemplate& item);

// Null when the slot gives no text; the icon is the refined item's when the slot is in use.
RichTooltip* ShowFellowRefineHint(const RefineSlotRecord* slot);
