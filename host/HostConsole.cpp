/*
 * Runs console lines for the host. Execute has Parse split a line into statements of words, then
 * hands each statement to a registered command or, failing that, to Set. Names pass through Key at
 * each lookup, so commands and variables both ignore case. Variables are reached by handle once
 * Find has given one, and commands and changes are logged in one shared history.
 */
#include "host/HostConsole.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/AsciiCase.h"

namespace host {

namespace {

std::string Key(const std::string& name) {
    return platform::LowerAscii(name);
}

} // namespace

engine::HCONSOLEVAR HostConsole::Find(const std::string& name) const {
    auto it = byName_.find(Key(name));
    return it == byName_.end() ? 0 : it->second;
}

float HostConsole::Float(engine::HCONSOLEVAR handle) const {
    auto it = variables_.find(handle);
    return it == variables_.end() ? 0.0f : it->second->value;
}

// The pointer refers to the variable's own string, so use or copy it before the next Set of that
// variable.
const char* HostConsole::Text(engine::HCONSOLEVAR handle) const {
    auto it = variables_.find(handle);
    return it == variables_.end() ? nullptr : it->second->text.c_str();
}

void HostConsole::Set(const std::string& name, const std::string& value) {
    if (name.empty()) return;
    engine::HCONSOLEVAR handle = Find(name);
    // Handles start at 1, which leaves 0 free to mean missing. A variable keeps its handle and its
    // first spelling through later changes.
    if (!handle) {
        handle = next_++;
        byName_[Key(name)] = handle;
        auto v = std::make_unique<Variable>();
        v->name = name;
        variables_[handle] = std::move(v);
    }
    Variable& v = *variables_[handle];
    v.text = value;
    // Reads the leading number: "12abc" gives 12, and text with no number gives 0.
    v.value = float(std::strtod(value.c_str(), nullptr));
    history_.push_back(name + " " + value);
}

// The first registration wins: a second one under the same name in any case is refused, as are an
// empty name and an empty handler.
bool HostConsole::RegisterCommand(const std::string& name, Command command) {
    if (name.empty() || !command || commands_.count(Key(name))) return false;
    commands_[Key(name)] = std::move(command);
    return true;
}

bool HostConsole::HasCommand(const std::string& name) const {
    return commands_.count(Key(name)) != 0;
}

std::vector<std::vector<std::string>> HostConsole::Parse(const std::string& line, bool* ok) {
    // Starts with one empty statement so that back() is valid from the first word.
    std::vector<std::vector<std::string>> statements(1);
    std::string word;
    bool inWord = false;
    bool inQuote = false;
    auto endWord = [&] {
        // inWord, not the length of the word, decides: the statement name "" therefore yields two
        // words, the second empty, and can clear a variable's text.
        if (inWord) statements.back().push_back(word);
        word.clear();
        inWord = false;
    };
    for (char c : line) {
        if (inQuote) {
            if (c == '"') {
                inQuote = false;
                endWord();
            } else {
                word.push_back(c);
            }
        } else if (c == '"') {
            // A quote also ends the word before it, so ab"c d" gives the two words ab and c d.
            endWord();
            inQuote = true;
            inWord = true;
        } else if (c == ';') {
            endWord();
            statements.emplace_back();
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            endWord();
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    // Must be read before the end of the line closes the last word. With an unclosed quote the
    // words found so far are still returned.
    if (ok) *ok = !inQuote;
    endWord();
    // Drops what blank lines and doubled semicolons leave behind; Execute relies on this when it
    // reads words[0].
    statements.erase(std::remove_if(statements.begin(), statements.end(),
                                    [](const std::vector<std::string>& s) { return s.empty(); }),
                     statements.end());
    return statements;
}

bool HostConsole::Execute(const std::string& line) {
    bool ok = true;
    const auto statements = Parse(line, &ok);
    for (const auto& words : statements) {
        auto cmd = commands_.find(Key(words[0]));
        if (cmd != commands_.end()) {
            // The handler gets pointers into these copies, valid during the call alone. The
            // command's own name is left out: "bind a b" passes argc 2, with a null after the last
            // argument.
            std::vector<std::string> args(words.begin() + 1, words.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            std::string joined = words[0];
            for (const auto& a : args) joined += " " + a;
            // Logged before the handler runs, so lines the handler executes itself follow it in
            // the history.
            history_.push_back(joined);
            Command command = cmd->second; // the handler may register further commands
            command(int(args.size()), argv.data());
            continue;
        }
        if (words.size() < 2) continue;
        std::string value = words[1];
        for (std::size_t i = 2; i < words.size(); ++i) value += " " + words[i];
        Set(words[0], value);
    }
    return ok;
}

bool HostConsole::ExecuteFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    // Each line is parsed alone, so a quote cannot run on to the next line, and a line that fails
    // to parse does not stop the file.
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#' || line.compare(first, 2, "//") == 0) continue;
        Execute(line);
    }
    return true;
}

} // namespace host
