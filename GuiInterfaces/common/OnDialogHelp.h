// The help button of the dialogs: the window's int layout property "HelpID" names the page of the guide
// dialog's help that the button opens.
#pragma once

class CHUDContainer;
class CHUDWindow;

// Opens the guide dialog on the help page of the window's "HelpID"; nothing without the property (or
// without a window). True when a page was asked for.
bool OnDialogHelp(CHUDWindow* window);

// The help of a dialog with pages: OnDialogHelp for the first visible page panel among its children.
bool OnVisiblePageHelp(CHUDContainer* dialog);

// Makes a click (107) on `button` run OnDialogHelp for `window` (the dialog that holds the button).
void BindDialogHelp(CHUDWindow* button, CHUDWindow* window);
