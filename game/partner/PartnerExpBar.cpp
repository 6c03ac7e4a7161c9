/*
 * Measures experience from the previous row's value: 150 between 100 and 300 gives position 50,
 * range 200 and 25 percent.
 */
#include "game/partner/PartnerExpBar.h"

PartnerExpBar PartnerExpBar::Make(std::int64_t experience, std::int64_t cur, std::int64_t prev) {
    PartnerExpBar bar;
    const std::int64_t span = cur - prev;
    if (span <= 0) return bar;
    bar.range = span;
    bar.position = experience - prev;
    bar.percent = static_cast<double>(bar.position) * 100.0 / static_cast<double>(span);
    return bar;
}
