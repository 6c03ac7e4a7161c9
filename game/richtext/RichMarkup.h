// The rich-text markup: the opening and closing pieces of a document and the element writers. Every writer
// replaces its output with one whole element; texts are written as given (callers escape XML specials
// outside the text with XmlEscape). The integer after the output is "rdat" for the Link and RadioBtn
// writers and ignored by the others.
#pragma once

#include <cstdint>
#include <string>

// Kind 1 the document head ("<?xml ...?><Content>"), 2 "<Paragraph>", 3 both; "" for another kind.
const std::string& RichMarkup_Open(int kind);
const std::string& RichMarkup_Close(int kind);

int RichMarkup_String(std::string& out, int unused, const std::string& text, std::uint32_t color, int fontStyle);
int RichMarkup_Image(std::string& out, int unused, int id, int width, int height);
int RichMarkup_RadioBtn(std::string& out, int rdat, int id, int type, int bgStyle, int width, int height,
                        const std::string& captionKey, const std::string& hintKey);
int RichMarkup_Link(std::string& out, int rdat, const std::string& text, const std::string& id, std::uint32_t color,
                    int fontStyle, int customData);
int RichMarkup_ChatFace(std::string& out, int unused, int id);
int RichMarkup_Sprite(std::string& out, int unused, const std::string& spriteName);
int RichMarkup_Timer(std::string& out, int unused, int id, int seconds, const std::string& text,
                     const std::string& timeoutText, std::uint32_t color, int fontStyle, int timePrecision);
int RichMarkup_Icon(std::string& out, int unused, int id, int type, int item, int sum);
// The signed item data of the record; 0 and the output untouched for a kind without a record size.
int RichMarkup_Item(std::string& out, int unused, int kind, const void* record);
int RichMarkup_FormatString(std::string& out, int unused, const std::string& text, const std::string& id,
                            std::uint32_t color, int fontStyle);
// A whole document, one paragraph with one String per line of the text (empty lines dropped).
int RichMarkup_PlainText(std::string& out, int unused, const std::string& text, bool utf8, std::uint32_t color,
                         int fontStyle);
// Replaces & < > " ' by their XML entities, the ampersand first.
void XmlEscape(std::wstring& text);
