/*
 * Turns each added item into markup through the RichMarkup helpers and appends it to one string,
 * so call order is display order. The Take methods wrap that string, hand it over and empty it,
 * which leaves the builder ready for the next line.
 */
#include "game/richtext/RichTextBuilder.h"

#include "game/richtext/RichMarkup.h"
#include "services/text/TextConversion.h"

void RichTextBuilder::AddText(const std::string& text, std::uint32_t color, int fontStyle) {
    std::string piece;
    RichMarkup_String(piece, 0, text, color, fontStyle);
    markup_ += piece;
}

// Converts to a narrow string first and then goes through AddText, so both forms yield the same
// markup.
void RichTextBuilder::AddTextW(const std::wstring& text, std::uint32_t color, int fontStyle) {
    std::string utf8;
    WideToString(text, utf8, true);
    AddText(utf8, color, fontStyle);
}

void RichTextBuilder::AddSprite(const std::string& spriteName) {
    std::string piece;
    RichMarkup_Sprite(piece, 0, spriteName);
    markup_ += piece;
}

void RichTextBuilder::AddImage(int id, int width, int height) {
    std::string piece;
    RichMarkup_Image(piece, 0, id, width, height);
    markup_ += piece;
}

// Passes -1 for width and height, in place of a size in pixels.
void RichTextBuilder::AddImageAutoSize(int id) {
    AddImage(id, -1, -1);
}

// The helper takes the text before the link id, the reverse of this method; both are strings, so a
// swap would compile.
void RichTextBuilder::AddLink(const std::string& linkId, const std::string& text, std::uint32_t color, int fontStyle) {
    std::string piece;
    RichMarkup_Link(piece, 0, text, linkId, color, fontStyle, 0);
    markup_ += piece;
}

void RichTextBuilder::AddTimer(int seconds, std::uint32_t color, const std::string& text,
                               const std::string& timeoutText, int fontStyle, int id, int timePrecision) {
    std::string piece;
    RichMarkup_Timer(piece, 0, id, seconds, text, timeoutText, color, fontStyle, timePrecision);
    markup_ += piece;
}

void RichTextBuilder::AddIcon(int id, int type, int item, int sum) {
    std::string piece;
    RichMarkup_Icon(piece, 0, id, type, item, sum);
    markup_ += piece;
}

// With nothing added the result is still "<Paragraph></Paragraph>", so testing it for emptiness
// does not tell whether there was content.
void RichTextBuilder::TakeParagraph(std::string& out) {
    out = "<Paragraph>" + markup_ + "</Paragraph>";
    markup_.clear();
}

void RichTextBuilder::TakeDocument(std::string& out) {
    out = RichMarkup_Open(1) + "<Paragraph>" + markup_ + "</Paragraph>" + RichMarkup_Close(1);
    markup_.clear();
}
