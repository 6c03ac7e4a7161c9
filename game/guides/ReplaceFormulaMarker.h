// Formula markers in placard texts: "<marker><formula id>#" stands for the formula's value for the local
// player.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Evaluates a formula id; false when there is no such formula.
using FormulaEvaluator = std::function<bool(std::int32_t formulaId, double& value)>;

// Replaces the first "<marker><id>#" of the text by the formula's value, truncated to an integer, in
// decimal; without such a formula, or with the value -1, the marker, id and "#" are removed. Nothing
// changes when the marker or the "#" after it is missing. Answers whether the text changed.
bool ReplaceFormulaMarker(std::string& text, const std::string& marker, const FormulaEvaluator& evaluate);
