/*
 * Keeps the working set of shared keys in one static object that starts from built-in values and
 * can be replaced key by key from an ini section. Load passes each setting to ReadBinary or
 * ReadText, which touch the stored key only after the whole value has passed its check. The
 * getters return pointers into that same object, so a pointer stays good until program exit while
 * the bytes behind it follow Load and ResetToDefaults. Nothing here locks, so loading belongs
 * before other threads use the keys.
 */
#include "services/crypto/CipherKeys.h"

#include <array>
#include <cstring>

#include "platform/IniFile.h"
#include "platform/Log.h"

namespace {

const std::uint8_t kDefaultPasswordBoxAesKey[CipherKeys::kPasswordBoxAesKeyLength] = {
    0x2B, 0xBF, 0x06, 0x54, 0x63, 0x19, 0xD8, 0x77, 0x4F, 0xFD, 0x19, 0x07, 0xA5, 0x3C, 0xCE, 0xA5};

const char kDefaultUpdateConfigKeyText[] = "136,32,194,24,206,30,193,53,254,71";
// Reset copies as many bytes as the destination array holds, terminator included. A text of
// another length would make it read past the literal or lose the terminator, so the build stops
// instead.
static_assert(sizeof(kDefaultUpdateConfigKeyText) - 1 == CipherKeys::kUpdateConfigKeyTextLength,
              "the update key text has 34 characters");

const std::uint8_t kDefaultPackEntryKey[CipherKeys::kPackEntryKeyLength] = {
    0x7F, 0xC0, 0x00, 0x9F, 0x6B, 0x49, 0xB5, 0xFB, 0xC9, 0x44, 0x1D, 0xBC, 0xF6, 0x3E, 0x9E};

const char kDefaultScriptPackKeyText[] = "wiohJCyw";
static_assert(sizeof(kDefaultScriptPackKeyText) - 1 == CipherKeys::kScriptPackKeyTextLength,
              "the script pack key has 8 characters");

const char kDefaultItemLinkKeyText[] = "o6mmTuqsQPCI3U4D8pu8eEp5X2cuh32QnzHTlViMniZ";
static_assert(sizeof(kDefaultItemLinkKeyText) - 1 == CipherKeys::kItemLinkKeyTextLength,
              "the item-link key text has 43 characters");

// The keys in use; each text keeps a terminator behind it.
struct Keys {
    std::array<std::uint8_t, CipherKeys::kPasswordBoxAesKeyLength> passwordBoxAes;
    std::array<char, CipherKeys::kUpdateConfigKeyTextLength + 1> updateConfigText;
    std::array<std::uint8_t, CipherKeys::kPackEntryKeyLength> packEntry;
    std::array<char, CipherKeys::kScriptPackKeyTextLength + 1> scriptPackText;
    std::array<char, CipherKeys::kItemLinkKeyTextLength + 1> itemLinkText;

    Keys() { Reset(); }
    void Reset() {
        std::memcpy(passwordBoxAes.data(), kDefaultPasswordBoxAesKey, passwordBoxAes.size());
        std::memcpy(updateConfigText.data(), kDefaultUpdateConfigKeyText, updateConfigText.size());
        std::memcpy(packEntry.data(), kDefaultPackEntryKey, packEntry.size());
        std::memcpy(scriptPackText.data(), kDefaultScriptPackKeyText, scriptPackText.size());
        std::memcpy(itemLinkText.data(), kDefaultItemLinkKeyText, itemLinkText.size());
    }
};

Keys& Current() {
    // Built on the first call, so even a static initialiser elsewhere that asks for a key finds
    // the defaults in place.
    static Keys keys;
    return keys;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void Refuse(const char* name) {
    // Only the setting's name is logged, because the refused value may be a mistyped key.
    platform::LogLine(std::string("CipherKeys: the setting ") + name + " has the wrong form; the key stays as it was");
}

template <std::size_t N>
void ReadBinary(const platform::IniFile& ini, const char* name, std::array<std::uint8_t, N>& key) {
    // An absent setting is normal and returns without a log line; only a present but malformed one
    // is refused.
    if (!ini.HasKey(CipherKeys::kSection, name)) return;
    const std::string value = ini.Get(CipherKeys::kSection, name);
    // Digits are decoded into a local array, so a bad digit halfway through leaves the stored key
    // whole.
    std::array<std::uint8_t, N> bytes{};
    // A wrong size clears ok before the loop starts, which keeps the indexing inside the string.
    // Each pair gives one byte: "1f" is 1 * 16 + 15 = 31.
    bool ok = value.size() == 2 * N;
    for (std::size_t i = 0; ok && i < N; ++i) {
        const int high = HexDigit(value[2 * i]), low = HexDigit(value[2 * i + 1]);
        ok = high >= 0 && low >= 0;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    if (ok)
        key = bytes;
    else
        Refuse(name);
}

template <std::size_t N>
void ReadText(const platform::IniFile& ini, const char* name, std::array<char, N>& key) {
    if (!ini.HasKey(CipherKeys::kSection, name)) return;
    const std::string value = ini.Get(CipherKeys::kSection, name);
    // N counts the terminator, so an array of 9 takes exactly 8 characters. An embedded zero is
    // refused because it would end the text early for readers that stop at a terminator.
    if (value.size() != N - 1 || value.find('\0') != std::string::npos) {
        Refuse(name);
        return;
    }
    std::memcpy(key.data(), value.c_str(), N);
}

} // namespace

bool CipherKeys::Load(const std::string& file) {
    platform::IniFile ini;
    if (!ini.Load(file)) return false;
    Keys& keys = Current();
    // Each setting is judged on its own: a refused one neither stops the others nor turns the
    // result false.
    ReadBinary(ini, "PasswordBoxAesKey", keys.passwordBoxAes);
    ReadText(ini, "UpdateConfigKeyText", keys.updateConfigText);
    ReadBinary(ini, "PackEntryKey", keys.packEntry);
    ReadText(ini, "ScriptPackKeyText", keys.scriptPackText);
    ReadText(ini, "ItemLinkKeyText", keys.itemLinkText);
    return true;
}

void CipherKeys::ResetToDefaults() {
    Current().Reset();
}

const std::uint8_t* CipherKeys::PasswordBoxAesKey() {
    return Current().passwordBoxAes.data();
}
const char* CipherKeys::UpdateConfigKeyText() {
    return Current().updateConfigText.data();
}
const std::uint8_t* CipherKeys::PackEntryKey() {
    return Current().packEntry.data();
}
const char* CipherKeys::ScriptPackKeyText() {
    return Current().scriptPackText.data();
}
const char* CipherKeys::ItemLinkKeyText() {
    return Current().itemLinkText.data();
}
