// The value helpers of the property window's pages (and the player view): rate percentages, the
// toughness percentage, the experience a level ends at, and labels filled from a keyed format.
#pragma once

#include <cstdint>

class CHUDLabel;

// (level x multiplier x factor + base) x 100, in extended precision.
long double ComputeRatePercent(float base, std::int32_t level, float factor, std::int32_t multiplier);
// (1 - 1 / (level x 0.02 + 1)) x 100, the 0.02 a 32-bit float.
long double ComputeToughnessPercent(std::int32_t level);
// The experience at which level - 1 of the profession's level table ends: what level `level` needs;
// 0 for a level <= 0 or a missing row.
std::uint64_t GetExpForLevel(std::int32_t profession, std::int32_t level);

// The label's caption becomes the key's text formatted with the one value; nothing without a label.
void SetLabelIntText(CHUDLabel* label, const char* key, std::int32_t value);
void SetLabelFloatText(CHUDLabel* label, const char* key, float value);
