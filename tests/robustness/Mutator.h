// Seeded mutations of files and messages for the robustness tests: the same seed always gives the
// same inputs, so a failure names its seed and reproduces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace robustness {

// Turns a seed into repeatable numbers, bytes, awkward texts and damaged copies of a text. All
// draws come from one generator, so the order of calls matters as much as the seed: one more draw
// in a test changes everything after it. Mutate picks a position and a kind of edit; the private
// helpers search forward from that position and leave the text alone when they find nothing that
// fits.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}

    // A value in [lo, hi].
    std::int64_t Int(std::int64_t lo, std::int64_t hi) {
        // The 1 makes hi a possible result: for 0 to 99 the span is 100. lo must not be above hi.
        // A span that wraps to 0 skips the remainder, which would otherwise divide by zero.
        const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
        const std::uint64_t r = (static_cast<std::uint64_t>(rng_()) << 32) | rng_();
        return lo + static_cast<std::int64_t>(span == 0 ? r : r % span);
    }
    // Chance(30) holds for the draws 0 to 29, which is 30 in 100; 0 gives false and 100 gives true
    // whatever is drawn.
    bool Chance(int percent) { return Int(0, 99) < percent; }
    std::uint32_t Bits32() { return static_cast<std::uint32_t>(rng_()); }

    std::vector<std::uint8_t> Bytes(std::size_t n) {
        std::vector<std::uint8_t> out(n);
        for (auto& b : out) b = static_cast<std::uint8_t>(Bits32());
        return out;
    }

    // Values that tend to break readers of numbers and texts.
    const std::string& NastyValue() {
        // The list is built once and shared by all mutators, so the returned reference stays valid
        // after the mutator is gone.
        static const std::vector<std::string> values = {
            "",
            "-1",
            "0",
            "-0",
            "2147483647",
            "2147483648",
            "-2147483648",
            "-2147483649",
            "4294967295",
            "4294967296",
            "18446744073709551616",
            "99999999999999999999999999",
            "1e308",
            "-1e309",
            "1e-400",
            "nan",
            "inf",
            "-inf",
            "0x7fffffff",
            "0xFFFFFFFFFFFFFFFFFF",
            "12abc",
            " ",
            "%s%s%n%d",
            "\\",
            "\\\\n",
            "&amp;",
            "&#0;",
            "\xFF\xFE",
            "\xE4\xBD",
            std::string(5000, 'A'),
            "1,2,3,4,5,6,7,8,9",
            "(",
            ")",
            "<",
            "[",
            "-999999999",
            "65536",
            "256",
            "-65537",
        };
        return values[static_cast<std::size_t>(Int(0, static_cast<std::int64_t>(values.size()) - 1))];
    }

    // One to `maxEdits` random edits: truncation, byte flips, inserted junk, a slice repeated or removed,
    // a number or a quoted value replaced by a nasty value, a name="value" pair or an empty element
    // (<Name .../>) removed.
    std::string Mutate(std::string text, int maxEdits = 4) {
        // maxEdits has to be at least 1, as Int needs an ordered range.
        const int edits = static_cast<int>(Int(1, maxEdits));
        for (int e = 0; e < edits; ++e) {
            // An earlier edit can leave nothing, and then there is no valid position to draw.
            // Refilling the text uses up this edit.
            if (text.empty()) {
                text = NastyValue();
                continue;
            }
            const std::size_t at = static_cast<std::size_t>(Int(0, static_cast<std::int64_t>(text.size()) - 1));
            switch (Int(0, 8)) {
                case 0:
                    // Keeps the first at characters; a position of 0 empties the text.
                    text.resize(at);
                    break;
                case 1:
                    // Flips exactly one bit, so the character is sure to change.
                    text[at] = static_cast<char>(text[at] ^ (1 << Int(0, 7)));
                    break;
                case 2: {
                    const auto junk = Bytes(static_cast<std::size_t>(Int(1, 8)));
                    text.insert(at, std::string(junk.begin(), junk.end()));
                    break;
                }
                case 3: {
                    const std::size_t len = static_cast<std::size_t>(Int(1, 64));
                    // substr stops at the end of the text, so a long slice is harmless. The copy
                    // goes in front of the slice: "abcd" at 1 with length 2 becomes "abcbcd".
                    text.insert(at, text.substr(at, len));
                    break;
                }
                case 4:
                    text.erase(at, static_cast<std::size_t>(Int(1, 32)));
                    break;
                case 5:
                    // This edit and the three below may find no match, so Mutate can return the
                    // text unchanged.
                    ReplaceNumber(text, at);
                    break;
                case 6:
                    ReplaceQuoted(text, at);
                    break;
                case 7:
                    RemoveAttribute(text, at);
                    break;
                default:
                    RemoveElement(text, at);
                    break;
            }
        }
        return text;
    }

    std::mt19937& Engine() { return rng_; }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void ReplaceNumber(std::string& text, std::size_t from) {
        // The position may fall inside a number, and then only its tail is replaced: from the 2 in
        // 120, the 1 stays. A minus sign in front stays too.
        std::size_t i = from;
        while (i < text.size() && !IsDigit(text[i])) ++i;
        if (i == text.size()) return;
        std::size_t end = i;
        while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) ++end;
        text.replace(i, end - i, NastyValue());
    }

    void ReplaceQuoted(std::string& text, std::size_t from) {
        // From inside a value, the first quote found is the closing one. In a="1" b="2", starting
        // at the 1, the replaced part is the stretch between the two values, which breaks the
        // markup itself.
        const std::size_t open = text.find('"', from);
        if (open == std::string::npos) return;
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos) return;
        text.replace(open + 1, close - open - 1, NastyValue());
    }

    void RemoveAttribute(std::string& text, std::size_t from) {
        const std::size_t eq = text.find("=\"", from);
        if (eq == std::string::npos) return;
        // The space before the name goes as well, so a="1" b="2" becomes a="1" when the second
        // pair is removed.
        std::size_t start = text.rfind(' ', eq);
        const std::size_t close = text.find('"', eq + 2);
        if (start == std::string::npos || close == std::string::npos) return;
        text.erase(start, close + 1 - start);
    }

    void RemoveElement(std::string& text, std::size_t from) {
        const std::size_t open = text.find('<', from);
        // Closing tags and declarations are left alone, and so is an opening tag with content,
        // since the character before its > is not a slash.
        if (open == std::string::npos || open + 1 >= text.size() || text[open + 1] == '/' || text[open + 1] == '?')
            return;
        const std::size_t close = text.find('>', open);
        if (close == std::string::npos || text[close - 1] != '/') return;
        text.erase(open, close + 1 - open);
    }

    std::mt19937 rng_;
};

} // namespace robustness
