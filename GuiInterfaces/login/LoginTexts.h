// The text keys of the login road's result codes; null where a code shows no text.
#pragma once

#include <cstdint>

namespace LoginTexts {

// INLMSG_AUTH_LOGIN_FAILED result codes.
const char* AuthResult(std::int32_t code);
// INLMSG_AUTH_SESSION_CLOSECONFIRM close codes.
const char* CloseConfirm(std::int32_t code);
// INLMSG_CHAR_CHOOSE_FAILED codes (6 shows nothing; unknown codes the general failure).
const char* PickFailure(std::int32_t code);
// World-enter rejections 100-103.
const char* WorldEnterRejected(std::uint32_t messageId);
// INLMSG_CHARCREATE_FAILED codes.
const char* CreateFailure(std::int32_t code);
// INLMSG_CHARDELETE_REJECTED codes (unknown codes: an empty text, so "").
const char* DeleteFailure(std::int32_t code);
// INLMSG_HARRIER_KVID_LOGIN_FAILED codes (unknown codes: "").
const char* KvidFailure(std::int32_t code);
// The operator's error number (before the first blank of its message).
const char* OperatorError(std::int32_t number);

} // namespace LoginTexts
