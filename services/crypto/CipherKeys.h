// The fixed keys this client shares with its peers (the updater, the packing tool, the server, script packs
// and other clients). They live here and nowhere else. Their values must stay as they are, or files and
// peers made with them stop working. Never log or show them; nothing decides security on them.
#pragma once

#include <cstddef>
#include <cstdint>

class CipherKeys {
public:
    // 16-byte AES-128 key of the password box's in-memory cipher (the server reads the same frames).
    static const std::uint8_t* PasswordBoxAesKey();
    static constexpr std::size_t kPasswordBoxAesKeyLength = 16;

    // RC4 key text of "LiveUpdateConfig.sys", shared with the updater: 34 ASCII characters, decimal
    // numbers separated by commas, used with its full length.
    static const char* UpdateConfigKeyText();

    // 15-byte binary RC4 key of packed resource entries, shared with the packing tool.
    static const std::uint8_t* PackEntryKey();
    static constexpr std::size_t kPackEntryKeyLength = 15;

    // 8-character DES key text of the script packs.
    static const char* ScriptPackKeyText();

    // 43-character RC4 key text of the item-link signatures, shared by every client.
    static const char* ItemLinkKeyText();
};
