// Where formulas read the game data: the local player's record, the item containers, item templates
// and formula templates. The data layer's singletons answer unless another source is installed.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/FormulaTemplate.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/PlayerRecord.h"

class FormulaDataSource {
public:
    virtual ~FormulaDataSource() = default;

    // Each answers null when the data (or the record) is missing.
    virtual const PlayerRecord* GetLocalPlayerRecord() = 0;
    virtual const std::vector<ItemInstanceRecord>* GetContainer(int container) = 0;
    virtual const ItemTemplate* GetItemTemplate(std::int32_t templateId) = 0;
    virtual const FormulaTemplate* GetFormulaTemplate(std::int32_t formulaId) = 0;

    // The installed source, else the data layer's.
    static FormulaDataSource& Current();
    // Null restores the data layer's source.
    static void Install(FormulaDataSource* source);
};
