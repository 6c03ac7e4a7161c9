// The tooltip of a finished partner refinement: the refined item and what the refinement yields.
#pragma once

#include "game/hints/Hint.h"

struct ItemTemplate;
struct RefineProduct;
struct RefineProductRecord;
class RichTooltip;

class FellowProductHint : public Hint {
public:
    FellowProductHint();
    ~FellowProductHint() override;

    // Empty while the item template is not known.
    std::string* GetText(std::string* out) override;
    // Stores the record, its product template and, when that exists, the item template.
    void SetProduct(const RefineProductRecord* record);
    const ItemTemplate* GetItem() const { return item_; }

private:
    const RefineProductRecord* record_ = nullptr;
    const RefineProduct* product_ = nullptr;
    const ItemTemplate* item_ = nullptr;
};

// Null when the record's item template is not found or the text is empty.
RichTooltip* ShowFellowProductHint(const RefineProductRecord* record);
