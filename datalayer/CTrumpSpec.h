// Trump (magic item) records by item key. Records keep their addresses until their key is refilled
// or removed (slot objects and tooltips hold pointers to them).
#pragma once

#include <map>
#include <string>

#include "datalayer/TrumpRecord.h"

namespace datalayer {
class DataIntake;
}

class CTrumpSpec {
public:
    // Takes in the trump records of messages 406 (a list), 417 and 420 (one record behind the shell's part).
    void RegisterIntake(datalayer::DataIntake& intake);

    // Null for an empty key or one without a record.
    const TrumpRecord* GetTrump(const std::string& itemKey) const {
        if (itemKey.empty()) return nullptr;
        const auto it = trumps_.find(itemKey);
        return it == trumps_.end() ? nullptr : &it->second;
    }
    const TrumpRecord* FindTrump(const std::string& itemKey) const { return GetTrump(itemKey); }
    // Stores the record under its item key (refilled in place when the key is known); empty keys are refused.
    const TrumpRecord* SetTrump(const TrumpRecord& record) {
        if (record.itemKey.empty()) return nullptr;
        TrumpRecord& slot = trumps_[record.itemKey];
        slot = record;
        return &slot;
    }
    void RemoveTrump(const std::string& itemKey) { trumps_.erase(itemKey); }
    void Clear() { trumps_.clear(); }

private:
    std::map<std::string, TrumpRecord> trumps_;
};
