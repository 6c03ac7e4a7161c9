// Binding a panel's controls by name when its layout has been read.
#pragma once

#include "hudlib/HUDManager.h"
#include "hudlib/HUDPanel.h"
#include "platform/Format.h"

// The panel's child of that name and type, or null; a miss also writes the load-failure line naming the
// member to the engine console.
template <class T>
T* BindPanelControl(CHUDPanel* panel, const char* name, const char* member, const char* file, int line) {
    if (auto* control = dynamic_cast<T*>(panel->FindChildByName(name))) return control;
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, file, line).c_str());
    return nullptr;
}
