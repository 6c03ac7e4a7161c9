/*
 * Hit-tests a chat label and clears handledBy when the click should pass on; it must run after the
 * window's own handling, which sets that field.
 */
#include "GuiInterfaces/chat/ChatClickThrough.h"

#include "game/richtext/RichDocument.h"
#include "game/richtext/RichElement.h"
#include "game/richtext/RichParagraph.h"
#include "hudlib/HUDMouseMsg.h"

int ChatLabelElementAt(const RichDocument& label, const CHUDMouseMsg& msg) {
    HUD_POSITION inParagraph;
    // Each lookup works in its own frame: the point is made relative to the label, then to the
    // paragraph.
    RichParagraph* paragraph = label.ParagraphAt(msg.point - label.GetPos(), inParagraph);
    HUD_POSITION local;
    RichElement* element = paragraph ? paragraph->ElementAt(inParagraph, local) : nullptr;
    return element ? element->GetTypeId() : 0;
}

void PassChatClickThrough(CHUDMouseMsg& msg, const CHUDWindow* window, const RichDocument* label, bool linksOnly) {
    if (!msg.handledBy) return;
    if (msg.handledBy == window) {
        msg.handledBy = nullptr;
        return;
    }
    // A message taken by some other control is left alone.
    if (!label || msg.handledBy != label) return;
    const int type = ChatLabelElementAt(*label, msg);
    const bool keeps = linksOnly ? type == RichElement::kLink || type == RichElement::kItem || type == RichElement::kImage
                                 : type != 0;
    if (!keeps) msg.handledBy = nullptr;
}
