#include "game/screens/CreateScreenDialog.h"

CHUDWindow* CreatePlainScreenDialog(const char* layout, CHUDDesktop* screen) {
    if (!screen || !layout) return nullptr;
    CHUDDialog* dialog = CHUDWidgetFactory_Instance().LoadDialog(layout, nullptr);
    if (!dialog) return nullptr;
    if (!screen->AddDialog(dialog)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}
