// A numeric formula: 'name=expression' with A:VAR references to player attributes.
#pragma once

#include <cstdint>
#include <string>

struct FormulaTemplate {
    std::int32_t id = 0;
    std::string text; // empty = no formula
};
