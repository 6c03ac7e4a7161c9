/*
 * Finds a world-screen dialog by name and shows, hides or toggles it; the changing functions share
 * one lookup, so either may cause the screen to make its dialogs.
 */
#include "game/screens/FindWorldScreenDialog.h"

#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDWindow.h"

CHUDWindow* FindWorldScreenDialog(const char* name) {
    if (!name) return nullptr;
    CHUDDesktop* world = CHUDInput_Instance().FindScreen(2);
    if (!world) return nullptr;
    // This has to come before the lookup, or dialogs kept back would not be found.
    world->EnsureDialogs();
    return world->FindDialog(name);
}

bool ShowWorldScreenDialog(const char* name, bool show) {
    CHUDWindow* dialog = FindWorldScreenDialog(name);
    if (!dialog) return false;
    dialog->Show(show ? 1 : 0);
    return true;
}

bool ToggleWorldScreenDialog(const char* name) {
    CHUDWindow* dialog = FindWorldScreenDialog(name);
    if (!dialog) return false;
    dialog->Show(dialog->IsVisible() ? 0 : 1);
    // Visibility is read again instead of assuming that Show did as asked.
    return dialog->IsVisible() != 0;
}
