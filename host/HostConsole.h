// The engine console: variables (text with a float reading) and commands.
// Line syntax: statements separated by ';' (outside quotes); each statement is words separated by
// blanks, a word in double quotes may hold blanks and ';'. A statement whose first word is a
// registered command runs it with the other words; otherwise `name value` sets the variable (made
// when missing; further words are joined with single blanks) and `name` alone changes nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/LTTypes.h"

namespace host {

class HostConsole {
public:
    using Command = std::function<void(int argc, char** argv)>;

    engine::HCONSOLEVAR Find(const std::string& name) const; // 0 when missing
    float Float(engine::HCONSOLEVAR handle) const;           // 0 for an unknown handle
    const char* Text(engine::HCONSOLEVAR handle) const;      // null for an unknown handle
    void Set(const std::string& name, const std::string& value);
    bool RegisterCommand(const std::string& name, Command command); // false when already there
    bool HasCommand(const std::string& name) const;
    // Runs a line; false when a statement could not be parsed (an unclosed quote).
    bool Execute(const std::string& line);
    // Runs every line of a file; false when it cannot be read.
    bool ExecuteFile(const std::string& path);

    static std::vector<std::vector<std::string>> Parse(const std::string& line, bool* ok = nullptr);
    // Commands and variable changes in call order ("name value"), for tests.
    const std::vector<std::string>& History() const { return history_; }

private:
    struct Variable {
        std::string name;
        std::string text;
        float value = 0;
    };
    std::map<std::string, engine::HCONSOLEVAR> byName_; // name as given, case-insensitive key
    std::map<engine::HCONSOLEVAR, std::unique_ptr<Variable>> variables_;
    std::map<std::string, Command> commands_;
    std::vector<std::string> history_;
    engine::HCONSOLEVAR next_ = 1;
};

} // namespace host
