/*
 * Replaces the first coin marker of a text with formatted money. The marker is located, the digits
 * behind it are read into a 64-bit amount, and the formatted wide text goes back as UTF-8 between
 * the parts before and after the marker.
 */
#include "GuiInterfaces/screens/ExpandCoinMarker.h"

#include <cstdint>

#include "game/common/utlCurrency.h"
#include "services/text/TextConversion.h"

namespace {

constexpr const char kMarker[] = "#coin:";
constexpr std::size_t kMarkerLength = sizeof(kMarker) - 1;

// The leading decimal digits (no sign), saturated at the largest 64-bit amount; none reads as 0.
std::int64_t LeadingAmount(const std::string& text, std::size_t from) {
    std::int64_t amount = 0;
    for (std::size_t i = from; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tests before multiplying, because signed overflow is undefined.
        if (amount > (INT64_MAX - digit) / 10) return INT64_MAX;
        amount = amount * 10 + digit;
    }
    return amount;
}

} // namespace

std::string ExpandCoinMarker(const std::string& text) {
    const std::size_t at = text.find(kMarker);
    if (at == std::string::npos) return text;
    const std::size_t digits = at + kMarkerLength;
    const std::size_t close = text.find('#', digits);
    CHUDString money;
    FormatMoney(money, LeadingAmount(text, digits), false, static_cast<CurrencyType>(0));
    std::string moneyText;
    WideToString(money, moneyText, true);
    // Whatever stands between the digits and the closing "#" is dropped too: "a#coin:5x#b" keeps
    // "a" and "b".
    const std::size_t end = close == std::string::npos ? digits : close + 1;
    return text.substr(0, at) + moneyText + text.substr(end);
}
