// The attribute marks of a formula's expression: every "A:" loses its colon and names the variable "A" plus
// the capitals after it ("A:CYR" reads as the variable ACYR). One pass over the text: after a colon is
// dropped the "A" meets the next character, which may be a colon again.
// The text is read only through size() and [], and the result written only through push_back, so a caller
// (a test) may hand in its own text and output types.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

template <class Text, class Out>
void StripAttributeMarks(const Text& text, Out& out, std::vector<std::string>& names) {
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at++];
        out.push_back(c);
        if (c != 'A') continue;
        for (; at < text.size() && text[at] == ':'; ++at) {
            std::string name = "A";
            for (std::size_t end = at + 1; end < text.size() && upper(text[end]); ++end) name += text[end];
            names.push_back(std::move(name));
        }
    }
}
