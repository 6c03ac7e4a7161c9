// Class names of the widget types: the library's types are 0 to 41; the client shell names its own
// types (above 41) through a provider it installs. "CHUDWindow" answers every id nobody knows.
#pragma once

constexpr int kHUDWidgetTypeCount = 42;

// The shell's name for one of its widget type ids, or null.
using HUDShellWidgetNameProvider = const char* (*)(int typeId);
void SetShellWidgetNameProvider(HUDShellWidgetNameProvider provider);

const char* GetWidgetClassName(int typeId);

// A window of one of the shell's types is taken to draw from the shell's state, which may change without a
// mark: the dialog holding it is walked in every walked frame. A type whose windows mark every change to
// what they draw, as the library's own do, is named by the shell through this provider; a dialog holding
// only such windows is walked when marked, as any other.
using HUDShellWidgetMarksProvider = bool (*)(int typeId);
void SetShellWidgetMarksProvider(HUDShellWidgetMarksProvider provider);
// True for the library's types, and for a shell type its provider names.
bool WidgetTypeMarksItsChanges(int typeId);
