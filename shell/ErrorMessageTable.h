// The built-in error-message table: {id, text} in table order, texts in the system code page.
// The entries are not sorted; a repeated id is found at its first entry.
#pragma once

#include <cstddef>
#include <cstdint>

struct ErrorMessageEntry {
    std::int32_t id;
    const char* text;
};

constexpr std::size_t kErrorMessageCount = 2600;
extern const ErrorMessageEntry kErrorMessageTable[kErrorMessageCount];

// The text of the first entry with the id, or null when no entry has it.
const char* FindBuiltInErrorText(std::int32_t id);
