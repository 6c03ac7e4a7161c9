// A noble level and the privileges that come with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct NobleLevelTemplate {
    static constexpr int kPrivilegeCount = 5;

    std::int32_t level = 0;
    std::string name;
    std::int32_t experience = 0;         // experience threshold of the level
    std::int32_t persistenceDivisor = 0; // daily persistence divisor
    // Privilege entries 0..4, one value of each list per entry.
    std::vector<std::int32_t> privilegeModes; // 1 this level only, 2 this level and the levels above
    std::vector<std::int32_t> privilegeTypes;
    std::vector<std::int32_t> privilegeParams;
    std::vector<std::int32_t> privilegeLimits;

    std::int32_t PrivilegeMode(int i) const { return datalayer::ListValue(privilegeModes, i); }
    std::int32_t PrivilegeType(int i) const { return datalayer::ListValue(privilegeTypes, i); }
    std::int32_t PrivilegeParam(int i) const { return datalayer::ListValue(privilegeParams, i); }
    std::int32_t PrivilegeLimit(int i) const { return datalayer::ListValue(privilegeLimits, i); }
};
