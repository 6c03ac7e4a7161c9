/*
 * Moves and resizes the page's children in place, so each call works from their present layout and
 * `from` must be the picture rectangle they currently fit.
 */
#include "GuiInterfaces/maps/FitWorldPage.h"

#include "hudlib/HUDContainer.h"

void FitWorldPage(CHUDContainer& page, const HUD_RECT& from, const HUD_RECT& to) {
    if (from.size.width <= 0 || from.size.height <= 0) return;
    for (CHUDWindow* child : page.GetChildren()) {
        const HUD_POSITION p = child->GetPos();
        const HUD_SIZE s = child->GetSize();
        // Centres are scaled relative to the picture's corner. Child at 110, width 20, picture
        // from 100/200 wide to 0/400: centre 20 becomes 40, width 40, new position 20.
        const long long cx = p.x + s.width / 2 - from.pos.x;
        const long long cy = p.y + s.height / 2 - from.pos.y;
        const long long x = to.size.width * cx / from.size.width;
        const long long y = to.size.height * cy / from.size.height;
        const long long w = static_cast<long long>(s.width) * to.size.width / from.size.width;
        const long long h = static_cast<long long>(s.height) * to.size.height / from.size.height;
        child->SetSize(static_cast<int>(w), static_cast<int>(h));
        child->SetPos(static_cast<int>(to.pos.x + x - w / 2), static_cast<int>(to.pos.y + y - h / 2));
    }
}
