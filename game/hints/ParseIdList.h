// Id lists written as text in the data ("3,5,8").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The ids of a comma-separated text in order: each piece read as a decimal integer from its leading digits
// (0 for a piece without any, so an empty piece between two commas reads as 0), negatives left out. A
// separator at the very end adds no piece; an empty text gives no ids.
std::vector<std::int32_t> ParseIdList(const std::string& text);
