/*
 * Handles one marker per call, so a text with several needs repeated calls. With the marker "$f"
 * and a value of 35.8, "HP $f12# max" becomes "HP 35 max".
 */
#include "game/guides/ReplaceFormulaMarker.h"

#include <cmath>
#include <cstdlib>

bool ReplaceFormulaMarker(std::string& text, const std::string& marker, const FormulaEvaluator& evaluate) {
    if (marker.empty()) return false;
    const std::size_t start = text.find(marker);
    if (start == std::string::npos) return false;
    const std::size_t idStart = start + marker.size();
    const std::size_t close = text.find('#', idStart);
    if (close == std::string::npos) return false;
    // An id without leading digits reads as 0.
    const auto formulaId = static_cast<std::int32_t>(std::atoi(text.substr(idStart, close - idStart).c_str()));
    std::string replacement;
    double value = 0.0;
    if (evaluate && evaluate(formulaId, value) && std::isfinite(value)) {
        const double whole = std::trunc(value);
        // Values beyond what a 64-bit integer holds are shown at its limit.
        const long long n = whole >= 9.2e18 ? 9200000000000000000LL
                            : whole <= -9.2e18 ? -9200000000000000000LL
                                               : static_cast<long long>(whole);
        // The test follows truncation, so -1.7 is removed as well.
        if (n != -1) replacement = std::to_string(n);
    }
    text.replace(start, close + 1 - start, replacement);
    return true;
}
