/*
 * Answers two questions about a widget type id: its class name, and whether its windows mark their
 * own changes. Library ids are answered here from fixed knowledge; all other ids go to function
 * pointers that the shell may install. CHUDWindow asks for the name each time GetClassName is
 * called, but asks about marks only in its constructor, so the marks provider has to be in place
 * before the windows it speaks for are created.
 */
#include "hudlib/HUDWidgetTypes.h"

namespace {

// The type id is the index, so the order is fixed by the ids: CHUDTreeWindow has kTypeId 40 and
// its name stands at index 40. A new entry in the middle would shift the names of all ids after
// it.
const char* const kWidgetClassNames[kHUDWidgetTypeCount] = {"CHUDArrow",
                                                            "CHUDBitLabel",
                                                            "CHUDBlank",
                                                            "CHUDBrowser",
                                                            "CHUDButton",
                                                            "CHUDCheckBox",
                                                            "CHUDCircularBar",
                                                            "CHUDComboBox",
                                                            "CHUDContainer",
                                                            "CHUDDialog",
                                                            "CHUDEditBox",
                                                            "CHUDFrame",
                                                            "CHUDImage",
                                                            "CHUDInputBox",
                                                            "CHUDInputBoxNumber",
                                                            "CHUDLabel",
                                                            "CHUDLabelProgressBar",
                                                            "CHUDList",
                                                            "CHUDListView",
                                                            "CHUDListWindow",
                                                            "CHUDLVWindow",
                                                            "CHUDMenu",
                                                            "CHUDMultilineEditBox",
                                                            "CHUDMultilineEditBoxView",
                                                            "CHUDMultilineInputBox",
                                                            "CHUDNumberEditBox",
                                                            "CHUDPageNavigator",
                                                            "CHUDPanel",
                                                            "CHUDPasswordEditBox",
                                                            "CHUDPicture",
                                                            "CHUDProgressBar",
                                                            "CHUDRadioButton",
                                                            "CHUDResizeButton",
                                                            "CHUDRoller",
                                                            "CHUDScrollBar",
                                                            "CHUDTicker",
                                                            "CHUDTimerLabel",
                                                            "CHUDTree",
                                                            "CHUDTreeView",
                                                            "CHUDTreeViewWindow",
                                                            "CHUDTreeWindow",
                                                            "TScrollBox"};

// Both stay null until a setter is called. A later call replaces the earlier provider, and passing
// null removes it.
HUDShellWidgetNameProvider g_shellNames = nullptr;
HUDShellWidgetMarksProvider g_shellMarks = nullptr;

} // namespace

void SetShellWidgetNameProvider(HUDShellWidgetNameProvider provider) {
    g_shellNames = provider;
}

// Does not return null: a missing provider, or one that answers null, falls through to the last
// line. Negative ids are offered to the provider too. Its string is passed on as it is, so it must
// outlive the callers' use.
const char* GetWidgetClassName(int typeId) {
    if (typeId >= 0 && typeId < kHUDWidgetTypeCount) return kWidgetClassNames[typeId];
    if (g_shellNames) {
        if (const char* name = g_shellNames(typeId)) return name;
    }
    return "CHUDWindow";
}

void SetShellWidgetMarksProvider(HUDShellWidgetMarksProvider provider) {
    g_shellMarks = provider;
}

// Without a provider the answer for a shell type is false, which costs a walk of its dialog in
// every walked frame but shows changes that nobody marked.
bool WidgetTypeMarksItsChanges(int typeId) {
    if (typeId >= 0 && typeId < kHUDWidgetTypeCount) return true;
    return g_shellMarks && g_shellMarks(typeId);
}
