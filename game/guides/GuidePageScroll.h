// The scroll bars the guide pages put beside their rich labels.
#pragma once

class CHUDMouseMsg;
class CHUDContainer;
class CHUDScrollBar;
class RichDocument;

// A hidden vertical bar at the label's right edge, as tall as the label; dragging it moves the label's
// content.
CHUDScrollBar* AttachGuideScrollBar(CHUDContainer* page, RichDocument* label, int width = 0);
// The bar's range from the label's content (shown only when the content is taller), bar and content
// back to the top.
void ResetGuideScrollBar(CHUDScrollBar* bar, RichDocument* label, int step);
// A wheel turn over the label (the page's point in `msg`) while its bar shows: the bar moves by the
// wheel's delta and the content follows. True when it did.
bool WheelGuideLabel(CHUDScrollBar* bar, RichDocument* label, const CHUDMouseMsg& msg);
