// The placard text of a goods entry of the operation placard's catalogue: rich-text markup (UTF-8) that
// may hold the formula markers "#CHAREXP_FMID#<id>#" and "#TRUMPEXP_FMID#<id>#".
#pragma once

#include <cstdint>
#include <string>

struct PlacardText {
    std::int32_t goodsId = 0;
    std::int32_t spare = 0;
    std::string text;
};
