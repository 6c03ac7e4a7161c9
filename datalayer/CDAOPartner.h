// Partner (fellow) records by the key of the partner's item. Records keep their addresses until their key
// is refilled or removed.
#pragma once

#include <map>
#include <string>

#include "datalayer/PartnerRecord.h"

class CDAOPartner {
public:
    // The partner record of an item key: non-null means the item is a partner item.
    const PartnerRecord* FindFellowByItem(const std::string& itemKey) const {
        if (itemKey.empty()) return nullptr;
        const auto it = fellows_.find(itemKey);
        return it == fellows_.end() ? nullptr : &it->second;
    }
    const PartnerRecord* SetFellow(const std::string& itemKey, const PartnerRecord& record) {
        if (itemKey.empty()) return nullptr;
        PartnerRecord& slot = fellows_[itemKey];
        slot = record;
        return &slot;
    }
    void RemoveFellow(const std::string& itemKey) { fellows_.erase(itemKey); }
    void Clear() { fellows_.clear(); }

private:
    std::map<std::string, PartnerRecord> fellows_;
};
