// One mail of a mail box as the list messages describe it. Records are owned by CDAOMail and keep their
// address until the mail leaves its box.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Clock.h"

struct MailRecord {
    enum SenderKind : std::int32_t { kSystem = 1, kReturned = 2 };
    enum State : std::int32_t { kUnread = 0, kRead = 1, kUnpaid = 2 };

    std::string key;        // the mail's unique id
    std::string senderName; // UTF-8
    std::string title;      // UTF-8
    std::int32_t box = 0;   // 0 player box, 1 system box
    std::int32_t senderKind = 0;
    std::int32_t state = kUnread;
    std::int32_t flags = 0; // bits 0 and 1 choose the row icon
    std::uint32_t lifetimeSeconds = 0; // as of arrivalMs
    std::uint32_t arrivalMs = 0;       // tick count when the lifetime was given

    // Seconds left before the mail expires (never below 0).
    double GetRemainingSeconds() const {
        const std::uint32_t passed = (platform::GetTickCountMs() - arrivalMs) / 1000u;
        return passed >= lifetimeSeconds ? 0.0 : static_cast<double>(lifetimeSeconds - passed);
    }
};
