/*
 * Shows a text as character parts and turns mouse input on it into string events carrying the
 * link's id. Clicks need a press and a release on the link, while a Shift press and a double click
 * fire at once. Hovering only changes the format of the existing parts, so the text is not
 * rebuilt.
 */
#include "game/richtext/RichLinkElement.h"

#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichCharElement.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/HUDEntry.h"
#include "services/text/TextConversion.h"
#include "shell/LinkCursorFlag.h"

void RichLinkElement::Init(const std::wstring& text, const CHUDFontStyle* font, RichParagraph* paragraph) {
    typeId_ = kLink;
    paragraph_ = paragraph;
    font_ = font;
    leftPressed_ = rightPressed_ = 0;
    color_ = 0xFFFFFFFF;
    text_ = text;
    size_ = HUD_SIZE();
    BuildParts(text_);
}

std::string RichLinkElement::GetMarkup() const {
    std::wstring escaped = text_;
    // Only the copy is escaped; text_ stays readable for GetText and the parts.
    XmlEscape(escaped);
    std::string text;
    WideToString(escaped, text, true);
    std::string out;
    RichMarkup_Link(out, 0, text, id_, color_, font_ ? font_->id : 10000, 0);
    return out;
}

void RichLinkElement::Fire(int eventId) {
    RichDocument* document = GetDocument();
    if (!document) return;
    GuiStringEvent args(document->GetID(), eventId, id_);
    args.value = customData_;
    // Gives the listener the screen rectangle of the link's paragraph along with the id and custom
    // data.
    args.line = document->GetParagraphScreenRect(paragraph_);
    document->FireEvent(eventId, args);
}

void RichLinkElement::OnLeftButtonDown(CHUDMouseMsg&) {
    inputResult_ = 1;
    if (IsHUDKeyDown(16)) {
        Fire(kEventShiftPress);
        // Returns without arming leftPressed_, so the Shift press does not lead to a click on
        // release as well.
        return;
    }
    leftPressed_ = 1;
}

void RichLinkElement::OnLeftButtonUp(CHUDMouseMsg&) {
    inputResult_ = 1;
    if (leftPressed_) {
        leftPressed_ = 0;
        Fire(kEventClick);
    }
}

void RichLinkElement::OnRightButtonDown(CHUDMouseMsg&) {
    inputResult_ = 1;
    rightPressed_ = 1;
}

void RichLinkElement::OnRightButtonUp(CHUDMouseMsg&) {
    inputResult_ = 1;
    if (rightPressed_) {
        rightPressed_ = 0;
        Fire(kEventRightClick);
    }
}

// Does not arm leftPressed_: for press, release, double click, release the events are 1006 and
// then 1007, with no second click.
void RichLinkElement::OnLeftButtonDblClk(CHUDMouseMsg&) {
    inputResult_ = 1;
    Fire(kEventDoubleClick);
}

void RichLinkElement::OnMouseMove(CHUDMouseMsg&) {
    inputResult_ = 1;
    g_hudCursorRequest = 1;
}

void RichLinkElement::OnMouseEnter(CHUDMouseMsg&) {
    SetPartsFormat(RichCharElement::kUnderlineFormat);
}

void RichLinkElement::OnMouseLeave() {
    SetPartsFormat(RichCharElement::kPlainFormat);
}
