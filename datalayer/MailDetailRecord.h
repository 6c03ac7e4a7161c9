// The contents of the mail whose detail arrived last: body, money and attachments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/ItemInstanceRecord.h"

struct MailDetailRecord {
    static constexpr std::size_t kMaxAttachments = 7;

    std::string key;              // the mail it belongs to
    std::string body;             // UTF-8; the two characters "\" "n" stand for a line break
    std::uint8_t currencyType = 0;
    std::uint32_t money = 0;      // 0: no money
    std::vector<ItemInstanceRecord> attachments; // slot byte = attachment index 0-6
};
