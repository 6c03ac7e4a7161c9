// An action of the action dialog: its id, name, icon and what using it does.
#pragma once

#include <cstdint>
#include <string>

struct ActionSlotRecord {
    std::int32_t id = 0;
    std::string name;
    std::int32_t iconStyle = 0;
    std::string description;
};
