/*
 * Packs the partner library's answer into one fixed record and reads the two fields back out of it
 * as strings.
 */
#include "GuiInterfaces/login/HarrierLoginRecord.h"

#include <algorithm>
#include <cstring>

namespace {

// A field that fills its room has no NUL after it, so the scan stops at room as well.
std::string Bounded(const std::uint8_t* bytes, std::size_t room) {
    std::size_t n = 0;
    while (n < room && bytes[n]) ++n;
    return std::string(reinterpret_cast<const char*>(bytes), n);
}

} // namespace

HarrierLoginRecord HarrierLoginRecord::FromAnswer(const char* answer, int length) {
    HarrierLoginRecord record;
    if (!answer) return record;
    if (length >= 2) {
        // Only the copy is cut to the room; the credential is still looked for at the full length.
        // With 30, bytes 0-21 become the account and the credential starts at byte 30.
        const std::size_t account = std::min<std::size_t>(static_cast<std::size_t>(length), kAccountBytes);
        std::memcpy(&record.bytes[kCredentialBytes], answer, account);
        // The credential is the text after the account, cut to its room.
        const char* credential = answer + length;
        std::size_t n = 0;
        while (n < kCredentialBytes && credential[n]) ++n;
        std::memcpy(record.bytes.data(), credential, n);
    } else {
        std::memcpy(record.bytes.data(), answer, kSize);
    }
    return record;
}

std::string HarrierLoginRecord::Account() const {
    return Bounded(&bytes[kCredentialBytes], kAccountBytes);
}

std::string HarrierLoginRecord::CredentialText() const {
    return Bounded(bytes.data(), kCredentialBytes);
}
