/*
 * Makes the screen's one dialog and returns false if that fails.
 */
#include "screens/ScreenBigMap.h"

#include "game/screens/CreateScreenDialog.h"
#include "GuiInterfaces/maps/DlgBigMap.h"

bool ScreenBigMap::CreateDialogs() {
    return CreateScreenDialog<DlgBigMap>("DlgBigMap.xml", this) != nullptr;
}
