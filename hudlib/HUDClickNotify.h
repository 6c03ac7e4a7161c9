// The click notification (127) of buttons, check boxes and radio buttons: the global hook, then only
// the native handler, with a record that carries the clicked window.
#pragma once

class CHUDWindow;

void FireClickNotify(CHUDWindow* window);
