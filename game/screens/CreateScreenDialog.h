// The dialog factory of the screens: makes a dialog of class T, fills it from its layout, puts it on the
// screen and binds the HUD interface's show and hide handlers. Null, with "LoadUi %s failed" or
// "Add %s To Screen failed" on the engine console, when a step fails.
#pragma once

#include "hudlib/CHUDInterface.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Format.h"
#include "shell/EngineInterfaces.h"

template <class T>
T* CreateScreenDialog(const char* layout, CHUDDesktop* screen) {
    if (!screen) return nullptr;
    T* dialog = new T();
    if (!CHUDWidgetFactory_Instance().LoadUi(dialog, layout)) {
        if (g_pLTClient) g_pLTClient->DebugPrint(platform::FormatNarrow("LoadUi %s failed", layout).c_str());
        delete dialog;
        return nullptr;
    }
    if (!screen->AddDialog(dialog)) {
        if (g_pLTClient) g_pLTClient->DebugPrint(platform::FormatNarrow("Add %s To Screen failed", layout).c_str());
        delete dialog;
        return nullptr;
    }
    CHUDInterface_Instance().BindDialogHandlers(dialog);
    return dialog;
}
