// The key-down handling many dialogs share: Escape hides the dialog, other keys go on to the
// container's own key handling. A dialog's OnKeyDown override calls it with itself.
#pragma once

class CHUDContainer;
class CHUDKeyMsg;

void CloseOnEscapeKeyDown(CHUDContainer& dialog, CHUDKeyMsg& msg);
