// The observed player.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/ItemInstanceRecord.h"

class CPlayerViewSpec {
public:
    // The viewed player's worn item of that template, or null.
    const ItemInstanceRecord* GetViewedItem(std::int32_t itemTemplateId) const {
        for (const ItemInstanceRecord& item : items_)
            if (item.templateId == itemTemplateId && itemTemplateId != 0) return &item;
        return nullptr;
    }
    void SetViewedItems(std::vector<ItemInstanceRecord> items) { items_ = std::move(items); }

private:
    std::vector<ItemInstanceRecord> items_;
};
