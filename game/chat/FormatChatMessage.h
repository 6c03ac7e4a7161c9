// Chat line formatting: the body a player sent gets its channel's colour and font, and the line's head
// (channel image, prefix, title images, the sender's name as a link, suffix) goes in front of it. Texts
// of the head come from the UI string table.
#pragma once

#include <cstdint>
#include <string>

#include "datalayer/ChatMessage.h"

class TiXmlDocument;
class TiXmlElement;

// The formatted markup of the line (the whole document, printed with four-blank indents and "\n"); false
// when the text does not parse, has no "Content" or "Paragraph", or neither the line's channel nor 0 has
// a channel template. With `read`, that document gets the markup as a rich document reads it
// (RichDocument::AppendDocument), so that the views need not read it again.
bool FormatChatMessage(std::string& out, const ChatMessage& message, TiXmlDocument* read = nullptr);
// The document FormatChatMessage hands along, without the markup printed where it is not needed to tell
// whether the line reads; false as FormatChatMessage. `markupReadsBack`, when given, tells whether the
// message's own markup, read, has a "Content" root and is known to read back as it is (XmlReadsBack): what
// a head bubble asks of the same markup (HeadGUIMgr::AddBubble).
bool FormatChatDocument(TiXmlDocument& read, const ChatMessage& message, bool* markupReadsBack = nullptr);
// Markup of such a document (printed as FormatChatMessage prints): read, it gives the document again.
std::string PrintChatDocument(const TiXmlDocument& read);
// A speaker line in the colour style given: the title images, the sender's name as a link and the SAY text
// before the body, no channel image and no prefix. False when the text does not parse, has no "Content"
// or "Paragraph", or the speaker channel has no template.
bool FormatSpeakerLine(std::string& out, const ChatMessage& message, int colorStyle);
// Ends the markup's first paragraph right after its first "String" element and puts the rest of it into a
// new paragraph behind; markup without such an element, or that does not parse, stays as it is (false).
bool SplitAfterFirstString(std::string& markup);
// Puts the head of the line into the paragraph; always true.
bool BuildChatLine(TiXmlElement* paragraph, const ChatMessage& message, const std::string& colorText, int imageId,
                   int fontStyle);
// A "String" element without "color" gets the default colour; every "String" gets the font style; a
// "String" without text gets "blankchar" 1. Other elements are left as they are.
void ApplyStringDefaults(TiXmlElement* element, const std::string& colorText, int fontStyle);
// The same for the element and every element below it, depth first.
void ApplyStringDefaultsTree(TiXmlElement* element, const std::string& colorText, int fontStyle);
// The first colour of the channel template's colour style; -1 without a template or a colour style.
int GetChannelColor(std::uint32_t flag);
// "0x%08x" of the colour.
std::string ChatColorText(std::uint32_t color);
// Every "color" attribute of the markup's elements becomes the colour; texts are not touched. Markup that
// does not parse stays as it is (false).
bool ReplaceMarkupColors(std::string& markup, int color);
