// The contest needle's arithmetic: the band bar's three parts, the crossing animation and the arrow.
#pragma once

#include <cstdint>

class PvpNeedleRules {
public:
    struct Band {
        int sideWidth = 0;   // green and red parts
        int centreWidth = 0; // yellow part
        float centreX = 0;   // left edge of the yellow part from the bar's left
    };
    enum class Crossing { None, Success, EnemySuccess, Fail };
    enum class Arrow { Unchanged, Hidden, Enemy, Self };

    // width: the band bar's width; range > 0.
    static Band LayoutBand(std::int32_t band, std::int32_t range, int width);
    // p: the old position, e: the new one, b: the band (side A's view). Success when side A is the
    // player's gang and the needle crossed the band upwards is the enemy's success.
    static Crossing CrossingOf(std::int32_t p, std::int32_t e, std::int32_t b, bool sideAIsOwn);
    // The arrow for the stage with the shown position f and the cursor's old value c.
    static Arrow ArrowOf(std::int32_t stage, std::int32_t f, std::int32_t c, std::int32_t range);
};
