// Binding a dialog's or a panel's controls by name when its layout has been read.
#pragma once

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPanel.h"
#include "platform/Format.h"

// The control of that name and type among the owner's windows, or null; with `member` given a miss also
// writes the load-failure line naming the member to the engine console.
template <class T>
T* BindDialogControl(CHUDWindow* owner, const char* name, const char* member, const char* file, int line) {
    if (auto* control = dynamic_cast<T*>(owner->FindWindowByName(name))) return control;
    if (member)
        CHUDManager_Instance().ConsolePrint(
            platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, file, line).c_str());
    return nullptr;
}

// The same for a control of a panel's own layout.
template <class T>
T* BindPanelControl(CHUDPanel* panel, const char* name, const char* member, const char* file, int line) {
    return BindDialogControl<T>(panel, name, member, file, line);
}

// Inside a dialog's (or panel's) loading step: stores the control called `name` of type `T` in `target`;
// when there is none, writes "Load Control Failed <target>, File <file>, Line <line>" (the target as
// written) and leaves the step with its failure value, 0 or false.
#define ZOR_BIND_DIALOG_CONTROL(T, target, name, file)                                          \
    do {                                                                                        \
        if (!((target) = BindDialogControl<T>(this, name, #target, file, __LINE__))) return {}; \
    } while (0)

#define ZOR_BIND_PANEL_CONTROL(T, target, name, file)                                          \
    do {                                                                                       \
        if (!((target) = BindPanelControl<T>(this, name, #target, file, __LINE__))) return {}; \
    } while (0)
