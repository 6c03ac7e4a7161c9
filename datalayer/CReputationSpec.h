// The player's reputation values.
#pragma once

#include <cstdint>
#include <map>

#include "datalayer/ReputationValue.h"

namespace datalayer {
class DataIntake;
}

class CReputationSpec {
public:
    // Null while the player has no value of that reputation yet.
    const ReputationValue* GetReputation(std::int32_t reputationId) const {
        const auto it = values_.find(reputationId);
        return it == values_.end() ? nullptr : &it->second;
    }
    void SetReputation(std::int32_t reputationId, std::int32_t value) { values_[reputationId] = {reputationId, value}; }
    void Clear() { values_.clear(); }

    // INLMSG_CHAR_RENOWN (316): [u16 n][n x {u32 reputation id, u32 value}], each value set (the others
    // kept); a list cut short keeps the entries before the cut. Logout clears the values.
    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::map<std::int32_t, ReputationValue> values_;
};
