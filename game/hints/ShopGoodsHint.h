// The tooltip of shop goods: the template's tooltip with the goods' binding, then the conditions to buy them
// and their prices last.
#pragma once

#include "game/hints/ItemHint.h"
#include "datalayer/ShopGoodsRecord.h"

class ShopGoodsHint : public ItemHint {
public:
    static constexpr int kTussleRankAttr = 90;

    ShopGoodsHint();
    ~ShopGoodsHint() override;

    std::string* BindLine(std::string* out) override;
    std::string* ExtraLines(std::string* out) override;

    std::string* PriceEntryLine(std::string* out, const ShopGoodsRecord::Price& entry);
    std::string* BuyRequirementLine(std::string* out, const ShopGoodsRecord::Requirement& entry);

    void SetRecord(const ShopGoodsRecord* record) { record_ = record; }

private:
    const ShopGoodsRecord* record_ = nullptr;
};
