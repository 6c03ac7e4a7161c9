#include "game/pvp/PvpNeedleRules.h"

#include <cstdlib>

PvpNeedleRules::Band PvpNeedleRules::LayoutBand(std::int32_t band, std::int32_t range, int width) {
    Band out;
    // The band never reaches past the range: a wider one would give the sides negative widths.
    float magnitude = band < 0 ? -static_cast<float>(band) : static_cast<float>(band);
    if (range > 0 && magnitude > static_cast<float>(range)) magnitude = static_cast<float>(range);
    const float c = magnitude * static_cast<float>(width) / (2.0f * static_cast<float>(range));
    const float x = static_cast<float>(width) / 2.0f - c;
    out.sideWidth = static_cast<int>(x);
    out.centreWidth = static_cast<int>(2.0f * c);
    out.centreX = x;
    return out;
}

PvpNeedleRules::Crossing PvpNeedleRules::CrossingOf(std::int32_t p, std::int32_t e, std::int32_t b, bool sideAIsOwn) {
    if (p < b && b <= e) return sideAIsOwn ? Crossing::EnemySuccess : Crossing::Success;
    if (e <= b && b < p) return Crossing::Fail;
    return Crossing::None;
}

PvpNeedleRules::Arrow PvpNeedleRules::ArrowOf(std::int32_t stage, std::int32_t f, std::int32_t c, std::int32_t range) {
    if (stage == 0) return Arrow::Hidden;
    if (stage < 1 || stage > 4) return Arrow::Unchanged;
    Arrow out = Arrow::Unchanged;
    if (f > c || f == range) out = Arrow::Enemy;
    if (f < c || f == -range) out = Arrow::Self; // the later test wins, as the sprite is set twice
    return out;
}
