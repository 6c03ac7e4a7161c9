/*
 * Loads a layout through the widget factory and hands the dialog to the screen; a failure of
 * either step is noted under the screen's id and gives null.
 */
#include "game/screens/CreateScreenDialog.h"

CHUDWindow* CreatePlainScreenDialog(const char* layout, CHUDDesktop* screen) {
    if (!screen || !layout) return nullptr;
    CHUDDialog* dialog = CHUDWidgetFactory_Instance().LoadDialog(layout, nullptr);
    if (!dialog) {
        NoteScreenLayoutFailure(screen->GetScreenId(), layout);
        return nullptr;
    }
    if (!screen->AddDialog(dialog)) {
        NoteScreenLayoutFailure(screen->GetScreenId(), layout);
        // A refused dialog still belongs to this function.
        delete dialog;
        return nullptr;
    }
    return dialog;
}
