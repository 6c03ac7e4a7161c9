// Binding a dialog's controls by name when its layout has been read.
#pragma once

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDManager.h"
#include "platform/Format.h"

// The control of that name and type, or null; with `member` given a miss also writes the load-failure
// line naming the member to the engine console.
template <class T>
T* BindDialogControl(CHUDDialog* dialog, const char* name, const char* member, const char* file, int line) {
    if (auto* control = dynamic_cast<T*>(dialog->FindWindowByName(name))) return control;
    if (member)
        CHUDManager_Instance().ConsolePrint(
            platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, file, line).c_str());
    return nullptr;
}
