// Clicks through the chat windows to the world: after a chat window's own handling, a mouse message that
// the window itself took, or its rich label away from what the label reacts to, is marked as not handled.
#pragma once

class CHUDMouseMsg;
class CHUDWindow;
class RichDocument;

// The type of the label's element under the message's point (in the label's parent's frame), 0 for none.
int ChatLabelElementAt(const RichDocument& label, const CHUDMouseMsg& msg);
// `linksOnly`: only links, item links and pictures keep the message on the label; otherwise any element.
void PassChatClickThrough(CHUDMouseMsg& msg, const CHUDWindow* window, const RichDocument* label, bool linksOnly);
