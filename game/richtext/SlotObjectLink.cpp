#include "game/richtext/SlotObjectLink.h"

#include "hudlib/HUDWindow.h"

// The slot classes are not part of the shell yet: until they are, an Icon shows an empty slot window of
// the slot's widget type, no object makes a link, and nothing goes into the chat input.

namespace {
constexpr int kSlotWidgetType = 49;
} // namespace

int InitItemLinkFromSlotObject(RichItemLink&, SlotObject*, const CHUDFontStyle*) {
    return 0;
}

CHUDWindow* CreateIconSlot(int id, const HUD_RECT& rect) {
    return new CHUDWindow(kSlotWidgetType, nullptr, id, rect);
}

void FillIconSlot(CHUDWindow*, int, int, int, int) {}

SlotObject* IconSlotItem(const CHUDWindow*) {
    return nullptr;
}

int InsertSlotItemIntoChat(SlotObject*) {
    return 0;
}
