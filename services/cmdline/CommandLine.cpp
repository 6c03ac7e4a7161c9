/*
 * Keeps its own copy of the command-line words and finds an option's value as the word that
 * follows it, in one pass from the front.
 */
#include "services/cmdline/CommandLine.h"

#include <cstring>

#include "platform/AsciiCase.h"
namespace {

constexpr std::size_t kOptionBufferSize = 256;

} // namespace

CommandLine& CommandLine::Instance() {
    static CommandLine commandLine;
    return commandLine;
}

void CommandLine::SetWords(int count, const char* const* words) {
    words_.clear();
    if (words == nullptr || count <= 0) return;
    std::vector<std::string> copy;
    copy.reserve(static_cast<std::size_t>(count));
    // A null entry becomes an empty word, so the indexes still match the caller's array.
    for (int i = 0; i < count; ++i) copy.emplace_back(words[i] != nullptr ? words[i] : "");
    words_.swap(copy);
}

const char* CommandLine::FindOption(const char* word) const {
    if (word == nullptr || words_.empty()) return nullptr;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (!platform::EqualsIgnoringAsciiCase(words_[i], word)) continue;
        // The following word is returned whatever it looks like: in "-a -b c" the value of "-a" is
        // "-b".
        return i + 1 < words_.size() ? words_[i + 1].c_str() : "";
    }
    return nullptr;
}

const char* CommandLine::GetOptionValue(const char* name) const {
    if (name == nullptr) return nullptr;
    std::string option = "-";
    // 254 characters, the dash and a terminator make up the 256 of the constant.
    option.append(name, strnlen(name, kOptionBufferSize - 2));
    return FindOption(option.c_str());
}

const char* CommandLine::Word(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return words_[static_cast<std::size_t>(index)].c_str();
}
