// The "$" placeholders of buff and spell descriptions, replaced by the live or template values they name.
// Both scanners go left to right; after a replacement the scan resumes one position past the "$", so the
// first character of the replacement (or, for an empty one, the character now standing there) is not
// examined again.
#pragma once

#include <cstdint>
#include <string>

struct BuffInstance;
struct SpellEffectTemplate;
struct SpellTemplate;

namespace hints {

// A value written by its format letter: "f" and "n" truncated ("%d"), "p" times 100 ("%.0f%%"; with
// `spellPercent` one decimal unless the exact single-precision product is whole), "t" and "i" times 0.001
// ("%.0f"). The absolute value is written. False for any other letter.
bool FormatPlaceholderValue(char letter, float value, bool spellPercent, std::string& out);

// A buff description: "$b" tokens read the buff's live values (0 without a record) and the effect's
// duration, interval and their quotient.
std::string ReplaceBuffPlaceholders(const std::string& description, const SpellEffectTemplate& effect,
                                    const BuffInstance* buff);

// A spell description: "s" tokens read the spell's values, "b" tokens the values of its effects; "$l"
// tokens read the linked spell instead.
std::string ReplaceSpellPlaceholders(const std::string& description, const SpellTemplate& spell);

// A spell value raised by the partners' innates (the base value while the partner window does not exist).
float SpellBonus(std::int32_t spellKind, int parameterIndex, float base);

} // namespace hints
