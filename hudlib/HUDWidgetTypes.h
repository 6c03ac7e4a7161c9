// Class names of the widget types: the library's types are 0 to 41; the client shell names its own
// types (above 41) through a provider it installs. "CHUDWindow" answers every id nobody knows.
#pragma once

constexpr int kHUDWidgetTypeCount = 42;

// The shell's name for one of its widget type ids, or null.
using HUDShellWidgetNameProvider = const char* (*)(int typeId);
void SetShellWidgetNameProvider(HUDShellWidgetNameProvider provider);

const char* GetWidgetClassName(int typeId);
