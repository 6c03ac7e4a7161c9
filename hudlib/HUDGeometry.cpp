/*
 * Implements the rectangle overlap test, plain-function forms of the geometry operators, and a
 * lookup that asks the HUD manager for the screen rectangle.
 */
#include "hudlib/HUDGeometry.h"

#include "hudlib/HUDManager.h"

bool HUD_RECT::Contains(const HUD_RECT& o) const {
    if (o.pos.x + o.size.width < pos.x || pos.x + size.width < o.pos.x) return false;
    const std::int32_t top = pos.y > o.pos.y ? pos.y : o.pos.y;
    const std::int32_t bottomA = pos.y + size.height;
    const std::int32_t bottomB = o.pos.y + o.size.height;
    const std::int32_t bottom = bottomA < bottomB ? bottomA : bottomB;
    // Touching edges count: y spans 0..10 and 10..15 give top 10 and bottom 10, an overlap; 0..10
    // and 11..15 give top 11 above bottom 10, none.
    return top <= bottom;
}

HUD_POSITION POS_ADD(const HUD_POSITION& a, const HUD_POSITION& b) {
    return a + b;
}
HUD_POSITION POS_SUB(const HUD_POSITION& a, const HUD_POSITION& b) {
    return a - b;
}
bool POS_EQUAL(const HUD_POSITION& a, const HUD_POSITION& b) {
    return a == b;
}
HUD_SIZE SIZE_ADD(const HUD_SIZE& a, const HUD_SIZE& b) {
    return a + b;
}
HUD_SIZE SIZE_SUB(const HUD_SIZE& a, const HUD_SIZE& b) {
    return a - b;
}
bool SIZE_EQUAL(const HUD_SIZE& a, const HUD_SIZE& b) {
    return a == b;
}
bool RECT_EQUAL(const HUD_RECT& a, const HUD_RECT& b) {
    return a == b;
}
HUD_RECT GetScreenRect() {
    return CHUDManager_Instance().GetScreenRect();
}
