/*
 * Packs an item record into a signed text and unpacks it again. Encode signs the Base64 text of
 * the record, not its raw bytes, so Decode can check the signature before it decodes any of the
 * record. The kind is not part of the text: the caller passes it to both sides, and it fixes the
 * record's size and where the template id lies.
 */
#include "game/richtext/ItemLinkData.h"

#include <cstring>

#include "services/crypto/Base64.h"
#include "services/crypto/CipherKeys.h"
#include "services/crypto/Md5Hex.h"
#include "services/crypto/Rc4.h"

namespace {

// The digest is enciphered in place, 32 hexadecimal characters in and 32 bytes out, before it
// becomes Base64.
bool Signature(const std::string& recordText, std::string& out) {
    std::string digest;
    Md5Hex(digest, recordText.data(), recordText.size());
    if (!Rc4CryptWithKeyText(CipherKeys::ItemLinkKeyText(), &digest[0], digest.size())) return false;
    return Base64Encode(digest.data(), digest.size(), out);
}

} // namespace

std::size_t ItemLinkData::RecordSize(int kind) {
    switch (kind) {
        case 1:
            return 236;
        case 2:
            return 4;
        case 3:
            return 368;
        case 4:
            return 332;
        case 5:
            return 1344;
        case 6:
            return 392;
        default:
            return 0;
    }
}

std::int32_t ItemLinkData::TemplateId(int kind, const void* record) {
    std::size_t offset = 0;
    switch (kind) {
        case 1:
        case 2:
        case 3:
        case 6:
            offset = 0;
            break;
        case 4:
            offset = 240;
            break;
        case 5:
            offset = 44;
            break;
        default:
            return 0;
    }
    if (!record) return 0;
    std::int32_t id = 0;
    // Copied bytewise because the record is a plain byte buffer with no promised alignment. For
    // kind 4 these are bytes 240 to 243 of 332.
    std::memcpy(&id, static_cast<const std::uint8_t*>(record) + offset, sizeof(id));
    return id;
}

bool ItemLinkData::Encode(int kind, const void* record, std::string& out) {
    const std::size_t size = RecordSize(kind);
    if (size == 0 || !record) return false;
    std::string recordText;
    std::string signature;
    if (!Base64Encode(record, size, recordText) || !Signature(recordText, signature)) return false;
    // Reached only when both parts succeeded, so a failure leaves the caller's string as it was.
    out = recordText + "*" + signature;
    return true;
}

bool ItemLinkData::Decode(int kind, const std::string& data, std::uint8_t* record) {
    const std::size_t size = RecordSize(kind);
    if (!record) return false;
    // Clears the full capacity whatever the kind: even a 4-byte record of kind 2 needs a 1344-byte
    // buffer.
    std::memset(record, 0, kRecordCapacity);
    if (size == 0) return false;
    // Base64 has no star in its alphabet, so the first one found is the separator.
    const std::size_t star = data.find('*');
    if (star == std::string::npos) return false;
    const std::string recordText = data.substr(0, star);
    const std::string signatureText = data.substr(star + 1);

    // The signature is compared inside its zero-filled buffer: the last byte stays the terminator.
    char buffer[kSignatureBuffer] = {};
    std::size_t length = sizeof(buffer);
    if (!Base64Decode(signatureText.c_str(), buffer, length)) return false;
    // 33 decoded bytes would fit the buffer but take the terminator's place.
    if (length > 32) return false;
    // RC4 is its own inverse: the same call that enciphered the digest gives it back.
    Rc4CryptWithKeyText(CipherKeys::ItemLinkKeyText(), buffer, 32);
    std::string digest;
    Md5Hex(digest, recordText.data(), recordText.size());
    if (std::strncmp(buffer, digest.c_str(), sizeof(buffer)) != 0) return false;

    std::size_t recordLength = size;
    if (!Base64Decode(recordText.c_str(), record, recordLength)) {
        // Removes whatever a failed decode may have written.
        std::memset(record, 0, kRecordCapacity);
        return false;
    }
    return true;
}

std::size_t ItemLinkRecordSize(int kind) {
    return ItemLinkData::RecordSize(kind);
}

std::int32_t ItemLinkRecordTemplateId(int kind, const void* record) {
    return ItemLinkData::TemplateId(kind, record);
}
