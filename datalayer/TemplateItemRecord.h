// An item named by its template with an existence time of its own.
#pragma once

#include <cstdint>

struct TemplateItemRecord {
    std::int32_t itemTemplateId = 0;
    std::int32_t existTime = 0; // seconds; 0 = the template's
};
