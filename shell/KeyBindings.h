// The fixed table from the engine's command numbers to the virtual keys of the world hotkeys. Filled
// once at start-up; a command listed twice keeps its first key.
#pragma once

#include <cstdint>
#include <map>

class KeyBindings {
public:
    // Fills the table (a second call changes nothing).
    void Init();
    // The key bound to the command; false when the command has none.
    bool Find(std::uint32_t command, std::uint32_t& key) const;
    std::size_t Size() const { return keys_.size(); }

private:
    void Bind(std::uint32_t command, std::uint32_t key) { keys_.emplace(command, key); }

    std::map<std::uint32_t, std::uint32_t> keys_;
};

KeyBindings& KeyBindings_Instance();
// The start-up step (inside InitSingle).
void InitKeyBindings();
