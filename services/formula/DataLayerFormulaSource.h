// The formulas' game data taken from the data layer's singletons (each may be null).
#pragma once

#include "services/formula/FormulaDataSource.h"

class DataLayerFormulaSource : public FormulaDataSource {
public:
    const PlayerRecord* GetLocalPlayerRecord() override;
    const std::vector<ItemInstanceRecord>* GetContainer(int container) override;
    const ItemTemplate* GetItemTemplate(std::int32_t templateId) override;
    const FormulaTemplate* GetFormulaTemplate(std::int32_t formulaId) override;
};
