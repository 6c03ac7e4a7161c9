// The signed data of an item link: the record in Base64, "*", and the signature, the lower-case hexadecimal
// MD5 digest of the record's Base64 text enciphered with RC4 under the item-link key, in Base64.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ItemLinkData {
public:
    // The largest record (kind 5) and the room every link keeps for its record.
    static constexpr std::size_t kRecordCapacity = 1344;
    static constexpr std::size_t kSignatureBuffer = 33;

    // The record size of a kind 1 to 6; 0 for any other kind.
    static std::size_t RecordSize(int kind);
    // The item template id the record names; 0 for another kind.
    static std::int32_t TemplateId(int kind, const void* record);
    // The signed data of the kind's record; false (out untouched) for a kind without a size.
    static bool Encode(int kind, const void* record, std::string& out);
    // Checks the signature and decodes the record into `record` (kRecordCapacity bytes, zero-filled first).
    // False without "*", on a signature that does not match, or a record text longer than the kind allows.
    static bool Decode(int kind, const std::string& data, std::uint8_t* record);
};

std::size_t ItemLinkRecordSize(int kind);
std::int32_t ItemLinkRecordTemplateId(int kind, const void* record);
