#include "game/screens/FindWorldScreenDialog.h"

#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"

CHUDWindow* FindWorldScreenDialog(const char* name) {
    if (!name) return nullptr;
    CHUDDesktop* world = CHUDInput_Instance().FindScreen(2);
    return world ? world->FindWindowByName(name) : nullptr;
}
