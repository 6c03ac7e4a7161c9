// The chat views and the private chat windows pass their label's link events on as their own: the same record, the window as
// the sender.
#pragma once

class CHUDEventArgs;
class CHUDWindow;

void RelayChatLinkEvent(CHUDWindow& window, const CHUDEventArgs* args);
