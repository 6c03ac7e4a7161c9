// The words of the host program's command line (command files spliced in), and the option lookups.
// Word 0 is the program's own path as the command line gives it.
#pragma once

#include <string>
#include <vector>

class CommandLine {
public:
    // The process-wide instance that ParseCommandLine fills.
    static CommandLine& Instance();

    // Replaces the words. A null array or a count below 1 leaves the object empty.
    void SetWords(int count, const char* const* words);
    // The word after the first word equal to `word` (ASCII case ignored); "" when that is the last word;
    // null when no word matches, the word is null or the object is empty.
    const char* FindOption(const char* word) const;
    // FindOption of "-" followed by the name (cut to 254 characters); null for a null name.
    const char* GetOptionValue(const char* name) const;

    int Count() const { return static_cast<int>(words_.size()); }
    // Word i, or null outside 0..Count()-1. Returned texts stay valid until the words are replaced.
    const char* Word(int index) const;

private:
    std::vector<std::string> words_;
};
