// An action of the action dialog (a noble slot): its id, kind, name, icon and what using it does.
#pragma once

#include <cstdint>
#include <string>

struct ActionSlotRecord {
    std::int32_t id = 0;
    std::int32_t kind = 0; // 1 base action, 2 invitation, 3 emotion, 4 noble privilege
    std::string name;      // at most 64 bytes
    std::int32_t iconStyle = 0;
    std::string description;
    // The type, by kind: the invitation's sort (2 team, 3 trade, 4 friend, 5 clan), the emotion id, the
    // base action's emotion, the noble privilege (0..9). Read from "privilegeType" or "type".
    std::int32_t privilegeType = 0;
};
