// The partner experience bar of the state page: the experience within the current level against the
// level's span. A level table whose row is not above the previous one gives an empty bar at 0 %.
#pragma once

#include <cstdint>

class PartnerExpBar {
public:
    std::int64_t range = 0;    // the bar runs 0..range
    std::int64_t position = 0; // experience gained within the level
    double percent = 0;        // the caption's value

    // experience: the partner's; cur: the experience of its level row; prev: that of the row below (0 at
    // level 0 or without a row).
    static PartnerExpBar Make(std::int64_t experience, std::int64_t cur, std::int64_t prev);
};
