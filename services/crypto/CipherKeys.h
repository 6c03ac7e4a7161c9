// The keys this client shares with its peers (the updater, the packing tool, the server, script packs and
// other clients). They are settings: section [CipherKeys] of the settings file "ZorClient.ini" in the
// client folder, read once at start-up (Load). Every key has a built-in default, the value the peers use;
// a missing file or key keeps it. Files and peers made with a key stop working when it changes. Never log
// or show a key; nothing decides security on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CipherKeys {
public:
    static constexpr const char* kSettingsFile = "ZorClient.ini";
    static constexpr const char* kSection = "CipherKeys";

    // Reads the keys from the settings file (through the path resolver). A value of the wrong form (binary
    // keys: hexadecimal digits of the key's bytes; texts: their exact length) is refused with a log line
    // naming the key, and the key keeps its value. False when the file cannot be read.
    static bool Load(const std::string& file = kSettingsFile);
    // Every key back to its built-in value.
    static void ResetToDefaults();

    // 16-byte AES-128 key of the password box's in-memory cipher (the server reads the same frames).
    // Setting "PasswordBoxAesKey", 32 hexadecimal digits.
    static const std::uint8_t* PasswordBoxAesKey();
    static constexpr std::size_t kPasswordBoxAesKeyLength = 16;

    // RC4 key text of "LiveUpdateConfig.sys", shared with the updater: 34 ASCII characters, decimal
    // numbers separated by commas, used with its full length. Setting "UpdateConfigKeyText".
    static const char* UpdateConfigKeyText();
    static constexpr std::size_t kUpdateConfigKeyTextLength = 34;

    // 15-byte binary RC4 key of packed resource entries, shared with the packing tool.
    // Setting "PackEntryKey", 30 hexadecimal digits.
    static const std::uint8_t* PackEntryKey();
    static constexpr std::size_t kPackEntryKeyLength = 15;

    // 8-character DES key text of the script packs. Setting "ScriptPackKeyText".
    static const char* ScriptPackKeyText();
    static constexpr std::size_t kScriptPackKeyTextLength = 8;

    // 43-character RC4 key text of the item-link signatures, shared by every client. Setting
    // "ItemLinkKeyText".
    static const char* ItemLinkKeyText();
    static constexpr std::size_t kItemLinkKeyTextLength = 43;
};
