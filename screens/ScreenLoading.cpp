/*
 * Makes the screen's one dialog and turns a null result into false.
 */
#include "screens/ScreenLoading.h"

#include "game/screens/CreateScreenDialog.h"
#include "GuiInterfaces/screens/DlgLevelLoading.h"

bool ScreenLoading::CreateDialogs() {
    return CreateScreenDialog<DlgLevelLoading>("DlgLevelLoading.xml", this) != nullptr;
}
