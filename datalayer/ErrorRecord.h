// An error message record; the member names are those of the error table.
#pragma once

#include <cstdint>
#include <string>

struct ErrorRecord {
    std::int32_t iID = 0;
    std::string szErrorCode;
    std::string szInfo;
    std::string szChinese; // the shown text: a printf-style format
    std::string szEnglish;
    std::int32_t iPoint = 0;     // where the bulletin shows (bit flags)
    std::int32_t iColor = 10000; // colour style (10000 = default)
    std::int32_t iSound = -1;    // -1 none
};
