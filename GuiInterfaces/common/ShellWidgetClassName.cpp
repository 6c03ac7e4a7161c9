/*
 * Turns a widget type id into a class name by its position in a table, and gives null for ids
 * outside it.
 */
#include "GuiInterfaces/common/ShellWidgetClassName.h"

namespace {

constexpr int kFirstId = 43;
// The position is the id less kFirstId, so 49 gives entry 6, "CHUDSlot"; inserting a name shifts
// all those after it.
constexpr const char* kNames[] = {"CHUDMap",           "CHUDMapFlag",     "CHUDModelPicture", "CHUDMoneyInputBox",
                                  "CHUDRichEditBox",   "CHUDRichLabel",   "CHUDSlot",         "CHUDTrumpCard",
                                  "CHUDTrumpItem",     "CPnlShrink"};
constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);

} // namespace

const char* GetShellWidgetClassName(int typeId) {
    return typeId >= kFirstId && typeId < kFirstId + kCount ? kNames[typeId - kFirstId] : nullptr;
}
