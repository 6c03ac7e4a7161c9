// The dialog factory of the screens: makes a dialog of class T, fills it from its layout, puts it on the
// screen, binds the HUD interface's show and hide handlers and, when the layout sets "SaveState", gives
// it a state keeper. Null, with "LoadUi %s failed" or "Add %s To Screen failed" on the engine console,
// when a step fails.
#pragma once

#include <type_traits>

#include "game/screens/DialogPPIHelper.h"
#include "hudlib/CHUDInterface.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDWidgetFactory.h"
#include "hudlib/ScreenLayoutFailures.h"
#include "platform/Format.h"
#include "shell/EngineInterfaces.h"

class DlgTreasurePrize;

template <class T>
T* CreateScreenDialog(const char* layout, CHUDDesktop* screen) {
    if (!screen || !layout) return nullptr;
    T* dialog = nullptr;
    if constexpr (std::is_same_v<T, DlgTreasurePrize>)
        dialog = new T(nullptr);
    else
        dialog = new T();
    if (!CHUDWidgetFactory_Instance().LoadUi(dialog, layout)) {
        if (g_pLTClient) g_pLTClient->DebugPrint(platform::FormatNarrow("LoadUi %s failed", layout).c_str());
        NoteScreenLayoutFailure(screen->GetScreenId(), layout);
        delete dialog;
        return nullptr;
    }
    if (!screen->AddDialog(dialog)) {
        if (g_pLTClient) g_pLTClient->DebugPrint(platform::FormatNarrow("Add %s To Screen failed", layout).c_str());
        NoteScreenLayoutFailure(screen->GetScreenId(), layout);
        delete dialog;
        return nullptr;
    }
    CHUDInterface_Instance().BindDialogHandlers(dialog);
    bool saveState = false;
    if (dialog->GetPropDynamic().GetBool("SaveState", saveState) && saveState)
        dialog->AttachStateStore(new DialogPPIHelper(dialog));
    return dialog;
}

// A dialog of no shell class, only from its layout: no message, no hooks, no state keeper. Null when
// the layout makes nothing or the screen refuses it.
CHUDWindow* CreatePlainScreenDialog(const char* layout, CHUDDesktop* screen);
