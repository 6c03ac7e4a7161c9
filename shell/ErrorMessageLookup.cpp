/*
 * Finds a built-in error text by scanning the table from its start.
 */
#include "shell/ErrorMessageTable.h"

const char* FindBuiltInErrorText(std::int32_t id) {
    for (const ErrorMessageEntry& entry : kErrorMessageTable) {
        if (entry.id == id) return entry.text;
    }
    return nullptr;
}
