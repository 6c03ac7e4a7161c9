#include "services/crypto/CipherKeys.h"

namespace {

const std::uint8_t kPasswordBoxAesKey[CipherKeys::kPasswordBoxAesKeyLength] = {
    0x2B, 0xBF, 0x06, 0x54, 0x63, 0x19, 0xD8, 0x77, 0x4F, 0xFD, 0x19, 0x07, 0xA5, 0x3C, 0xCE, 0xA5};

const char kUpdateConfigKeyText[] = "136,32,194,24,206,30,193,53,254,71";
static_assert(sizeof(kUpdateConfigKeyText) - 1 == 34, "the update key text has 34 characters");

const std::uint8_t kPackEntryKey[CipherKeys::kPackEntryKeyLength] = {0x7F, 0xC0, 0x00, 0x9F, 0x6B, 0x49, 0xB5, 0xFB,
                                                                     0xC9, 0x44, 0x1D, 0xBC, 0xF6, 0x3E, 0x9E};

const char kScriptPackKeyText[] = "wiohJCyw";
static_assert(sizeof(kScriptPackKeyText) - 1 == 8, "the script pack key has 8 characters");

const char kItemLinkKeyText[] = "o6mmTuqsQPCI3U4D8pu8eEp5X2cuh32QnzHTlViMniZ";
static_assert(sizeof(kItemLinkKeyText) - 1 == 43, "the item-link key text has 43 characters");

} // namespace

const std::uint8_t* CipherKeys::PasswordBoxAesKey() {
    return kPasswordBoxAesKey;
}
const char* CipherKeys::UpdateConfigKeyText() {
    return kUpdateConfigKeyText;
}
const std::uint8_t* CipherKeys::PackEntryKey() {
    return kPackEntryKey;
}
const char* CipherKeys::ScriptPackKeyText() {
    return kScriptPackKeyText;
}
const char* CipherKeys::ItemLinkKeyText() {
    return kItemLinkKeyText;
}
