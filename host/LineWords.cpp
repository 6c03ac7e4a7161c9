/*
 * Gathers characters into words ended by a blank or tab; empty words are dropped, so repeated
 * blanks add nothing.
 */
#include "host/LineWords.h"

namespace host {

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

} // namespace host
