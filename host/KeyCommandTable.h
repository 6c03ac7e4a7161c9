// The engine's key-to-command table of a client folder ("KeyCommands.txt"): which engine command a key
// starts in a window. The command is active while the key is down, as the engine's input layer keeps
// it; the shell's hot keys and its modifiers (45, 46) are such commands.
//
// One binding a line, "KEY COMMAND": the key a name of the platform's key table ("B", "Escape", "F1",
// "Shift", "VK_OEM_3", ...) or its code, the command 1 to 1023. Blank lines and lines starting with '#'
// are skipped; at most 64 KiB. A key bound twice keeps its first command. A line that
// breaks a rule is refused on its own ("FILE line N: REASON"); the others are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {

class KeyCommandTable {
public:
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static constexpr std::uint32_t kMaxKey = 255; // the key codes the engine's input knows
    static constexpr std::uint32_t kMaxCommand = 1023;
    static constexpr const char* kFileName = "KeyCommands.txt";

    // Adds the bindings of the text; refusals are "FILE line N: REASON". False when the text is too large
    // to be read.
    bool Parse(const std::string& text, const std::string& fileName, std::vector<std::string>& refusals);
    // Reads the file; false with a refusal when it cannot be read.
    bool Load(const std::string& path, std::vector<std::string>& refusals);

    // The command the key starts; 0 when the key starts none.
    std::uint32_t CommandOf(std::uint32_t key) const;
    std::size_t Size() const { return commands_.size(); }

private:
    std::map<std::uint32_t, std::uint32_t> commands_;
};

} // namespace host
