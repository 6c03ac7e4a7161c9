// One requirement paragraph for a cost: its text, white when the player can pay it, else red.
#pragma once

#include <string>

struct CostRecord;

// Appends nothing for a null record or a cost without text.
void AppendCostRequirement(const CostRecord* cost, std::string& out);
