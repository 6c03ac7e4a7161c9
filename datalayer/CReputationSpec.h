// The player's reputation values.
#pragma once

#include <cstdint>
#include <map>

#include "datalayer/ReputationValue.h"

class CReputationSpec {
public:
    // Null while the player has no value of that reputation yet.
    const ReputationValue* GetReputation(std::int32_t reputationId) const {
        const auto it = values_.find(reputationId);
        return it == values_.end() ? nullptr : &it->second;
    }
    void SetReputation(std::int32_t reputationId, std::int32_t value) { values_[reputationId] = {reputationId, value}; }
    void Clear() { values_.clear(); }

private:
    std::map<std::int32_t, ReputationValue> values_;
};
