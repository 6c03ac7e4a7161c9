/*
 * While visible, a blank uses its draw call just to pass the current cursor position to the hover
 * update.
 */
#include "hudlib/HUDBlank.h"

#include "hudlib/HUDEntry.h"

CHUDBlank::CHUDBlank(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(kTypeId, parent, id, rect) {}

CHUDBlank::~CHUDBlank() = default;

void CHUDBlank::Draw(const CHUDDrawContext&) {
    if (visible_) OnHoverUpdate(HUDGetCursorPos());
}
