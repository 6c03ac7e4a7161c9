/*
 * Makes the screen's one dialog and reports whether that worked.
 */
#include "game/screens/ScreenBigMap.h"

#include "game/screens/CreateScreenDialog.h"
#include "GuiInterfaces/DlgBigMap.h"

bool ScreenBigMap::CreateDialogs() {
    return CreateScreenDialog<DlgBigMap>("DlgBigMap.xml", this) != nullptr;
}
