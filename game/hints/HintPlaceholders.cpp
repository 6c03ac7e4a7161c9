/*
 * Expands "$" tokens in buff and spell descriptions into formatted numbers. Each scanner finds a
 * "$", moves an index `at` over the parts of the token, lets ReadEffectSelector pick a value and
 * FinishToken print it, then splices the result over the token. A token that cannot be resolved is
 * cut out as far as it was understood, and the rest of its characters stay in the text. Separator
 * characters inside a token are skipped by position, mostly without being checked.
 */
#include "game/hints/HintPlaceholders.h"

#include <cmath>

#include "game/common/DialogLinks.h"
#include "datalayer/BuffInstance.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/SpellEffectTemplate.h"
#include "datalayer/SpellTemplate.h"
#include "services/text/FormatText.h"

namespace hints {

namespace {

// Reading past the end gives '\0', which matches no selector or format letter. The parsers can
// therefore look ahead in a token that is cut off by the end of the text without testing the
// length.
char At(const std::string& text, std::size_t i) {
    return i < text.size() ? text[i] : '\0';
}

// The duration divided by the interval (integer division), 0 for an interval of 0 or less.
float Ticks(const SpellEffectTemplate& effect) {
    // The part of an interval left over is dropped: 10000 ms at 3000 ms gives 3.
    return effect.tickMs > 0 ? static_cast<float>(effect.durationMs / effect.tickMs) : 0.0f;
}

// Reads the effect selector at `at` (the part after "$b?" of a buff token, or after the effect choice of a
// spell token). On success `value` holds the value and `at` the format letter; false for an unknown
// selector (`at` unchanged). `live` chooses the buff's live values over the template's.
bool ReadEffectSelector(const std::string& text, std::size_t& at, const SpellEffectTemplate& effect,
                        const float* live, bool bonusAll, float& value) {
    // live: U, A, B, C, D
    const float u = live ? live[0] : effect.u;
    const float a = live ? live[1] : effect.a;
    const float b = live ? live[2] : effect.b;
    const float c = live ? live[3] : effect.c;
    const float d = live ? live[4] : effect.d;
    const std::int32_t kind = effect.spellKind;
    // Buff text passes bonusAll as false and so shows the record's numbers as they are, while
    // spell text raises each value through SpellBonus under its own parameter index.
    auto raised = [&](int index, float base) { return bonusAll ? SpellBonus(kind, index, base) : base; };
    switch (At(text, at)) {
        case 'a':
            value = raised(1, a);
            at += 2;
            return true;
        case 'b':
            // Two selectors start with "b", so the next character decides: "b_" reads b, and "bu"
            // reads u and takes up five characters, of which only these two are checked.
            if (At(text, at + 1) == '_') {
                value = raised(2, b);
                at += 2;
                return true;
            }
            if (At(text, at + 1) == 'u') {
                value = raised(42, u);
                at += 5;
                return true;
            }
            return false;
        case 'c':
            value = raised(3, c);
            at += 2;
            return true;
        case 'd':
            value = raised(4, d);
            at += 2;
            return true;
        case 't':
            // For "t", "i" and "n" the index is not moved, because the selector letter is also the
            // format letter that FinishToken reads next. The duration is raised even for buff
            // text.
            value = SpellBonus(kind, 43, static_cast<float>(effect.durationMs));
            return true;
        case 'i':
            value = static_cast<float>(effect.tickMs);
            return true;
        case 'n':
            value = Ticks(effect);
            return true;
        default:
            return false;
    }
}

// Writes the value by the format letter at `at`: the token then ends one past the letter. An unknown letter
// ends the token before it with no text.
std::size_t FinishToken(const std::string& text, std::size_t at, float value, bool spellPercent, std::string& out) {
    // The token covers the letter and the one character after it, whatever that character is.
    if (FormatPlaceholderValue(At(text, at), value, spellPercent, out)) return at + 2;
    out.clear();
    return at;
}

// Replaces [start, end) (cut at the end of the text) by `with`.
void Splice(std::string& text, std::size_t start, std::size_t end, const std::string& with) {
    // Token ends are worked out by adding fixed lengths, so a token cut off at the end of the text
    // can point past it.
    if (end > text.size()) end = text.size();
    text.replace(start, end - start, with);
}

} // namespace

float SpellBonus(std::int32_t spellKind, int parameterIndex, float base) {
    // The talent lookup is a link that may be unset, in which case the base value is returned
    // unchanged.
    auto talent = DialogLinks::Get().talentSpellValue;
    return talent ? talent(spellKind, parameterIndex, base) : base;
}

bool FormatPlaceholderValue(char letter, float value, bool spellPercent, std::string& out) {
    const float v = std::fabs(value);
    out.clear();
    switch (letter) {
        case 'f':
        case 'n':
            FormatTextA(out, "%d", static_cast<std::int32_t>(v));
            return true;
        case 'p': {
            // The float is widened before multiplying, so the whole-number test sees its exact
            // value. 0.25 gives 25 and prints "25%", 0.125 prints "12.5%", but 0.15 has no exact
            // float form and prints "15.0%" when spellPercent is set.
            const double product = static_cast<double>(v) * 100.0;
            const bool whole = product == std::floor(product);
            FormatTextA(out, spellPercent && !whole ? "%.1f%%" : "%.0f%%", product);
            return true;
        }
        case 't':
        case 'i':
            FormatTextA(out, "%.0f", static_cast<double>(v) * 0.001);
            return true;
        default:
            return false;
    }
}

std::string ReplaceBuffPlaceholders(const std::string& description, const SpellEffectTemplate& effect,
                                    const BuffInstance* buff) {
    // Without a buff the live values must be zeros and not a null pointer, since null would make
    // ReadEffectSelector take the template's values.
    static const float kNoLive[5] = {};
    const float* live = buff ? buff->values : kNoLive;
    std::string text = description;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '$') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        std::string with;
        std::size_t end;
        if (At(text, start + 1) != 'b') {
            end = start + 1; // the "$" alone
        } else {
            // In "$b1a_f_" the selector "a" is at 3, the format letter at 5, and the token ends at
            // 7. A live value of 12.7 turns the whole token into "12".
            std::size_t at = start + 3; // past "$b" and the character after it
            float value = 0;
            if (!ReadEffectSelector(text, at, effect, live, false, value))
                end = start + 3;
            else
                end = FinishToken(text, at, value, false, with);
        }
        Splice(text, start, end, with);
        i = start + 1;
    }
    return text;
}

std::string ReplaceSpellPlaceholders(const std::string& description, const SpellTemplate& spell) {
    std::string text = description;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '$') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        std::string with;
        std::size_t end = start;
        std::size_t at = start + 1;
        const SpellTemplate* source = &spell;
        // The "l" lead takes up five characters and switches the source to the linked spell. If
        // that spell is not found, only the "$" and this lead are removed.
        if (At(text, at) == 'l') {
            at += 5;
            source = g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(spell.linkedSpellId) : nullptr;
        }
        if (!source) {
            end = at;
        } else if (At(text, at) == 's') {
            // In "$s_a_p_" the choice letter is at 3, the format letter at 5 and the end at 7.
            at += 2;
            const char which = At(text, at);
            if (which == 'a' || which == 'b') {
                const float value = which == 'a' ? SpellBonus(source->spellKind, 22, source->valueA)
                                                 : SpellBonus(source->spellKind, 30, source->valueB);
                end = FinishToken(text, at + 2, value, true, with);
            } else {
                end = at;
            }
        } else if (At(text, at) == 'b') {
            // An effect token has one part more: in "$b_a_a_f_" the effect choice is at 3, the
            // selector at 5, the format letter at 7 and the end at 9.
            at += 2;
            const char which = At(text, at);
            const SpellEffectTemplate* effect = nullptr;
            if ((which == 'a' || which == 'b') && g_pDataTemplate)
                effect = g_pDataTemplate->GetSpellEffectTemplate(which == 'a' ? source->effectA : source->effectB);
            float value = 0;
            if (which != 'a' && which != 'b') {
                end = at;
            } else if (!effect) {
                // With no effect record the token is cut after the effect choice, and its selector
                // and format letter stay in the text.
                end = at + 2;
            } else {
                at += 2;
                if (ReadEffectSelector(text, at, *effect, nullptr, true, value))
                    end = FinishToken(text, at, value, true, with);
                else
                    end = at;
            }
        } else {
            end = at;
        }
        Splice(text, start, end, with);
        i = start + 1;
    }
    return text;
}

} // namespace hints
