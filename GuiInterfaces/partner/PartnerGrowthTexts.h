// The two floating lines that rise over a spot of the partner pages when the partner or a furnace slot
// gains experience (first line) or naza (second line): each keeps one message, shows it 2000 ms and fades
// it over 2000 ms. The lines are made on first use as children of the page.
#pragma once

#include <cstdint>

#include "hudlib/HUDGeometry.h"

class CHUDRoller;
class CHUDWindow;

class PartnerGrowthTexts {
public:
    static constexpr int kLineGap = 25;
    static constexpr int kWidth = 40, kHeight = 20;

    // Adds the texts of the non-zero amounts at the anchor (a position in the page's coordinates).
    void Show(CHUDWindow* page, const HUD_POSITION& anchor, std::int64_t experience, std::int32_t naza);
    // Null before the first use.
    CHUDRoller* GetLine(int index) const { return index == 0 || index == 1 ? lines_[index] : nullptr; }

private:
    CHUDRoller* lines_[2] = {};
};
