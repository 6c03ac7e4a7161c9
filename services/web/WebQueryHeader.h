// The "query" element that heads every web query answer.
#pragma once

#include <cstdint>
#include <string>

class TiXmlDocument;

struct WebQueryHeader {
    std::int32_t date = 0;
    std::int32_t page = 0;
    std::int32_t limit = 0;
    std::int32_t amount = 0;
    std::string order;
};

// False when the document reports a parse error or has no top-level "query" element. Else: date := atoi
// of "date" (0 when missing); page, limit, amount := those integer attributes, each left as it was when
// missing or not a number; order := "order" (empty when missing); true.
bool WebQuery_ReadQueryHeader(const TiXmlDocument& document, WebQueryHeader& header);
