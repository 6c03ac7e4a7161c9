// The mail operations sent to the server: INLMSG_C2S_MAIL_OPERATE (612).
#pragma once

#include <cstdint>
#include <string>

namespace mailop {
constexpr std::uint32_t kSend = 1;
constexpr std::uint32_t kOpen = 2;
constexpr std::uint32_t kDelete = 3;
constexpr std::uint32_t kReturn = 4;
constexpr std::uint32_t kPay = 5;
constexpr std::uint32_t kTakeAttachment = 6;
constexpr std::uint32_t kTakeMoney = 7;
constexpr std::uint32_t kOpenAll = 8;
constexpr std::uint32_t kSuccess = 1;
} // namespace mailop

// [u32 op][u32 arg][text key]
void SendMailOperation(std::uint32_t op, const std::string& key, std::uint32_t arg);
