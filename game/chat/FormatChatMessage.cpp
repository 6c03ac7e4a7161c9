/*
 * Turns a chat message's markup into a display line: the text is parsed, its strings get default
 * colours and font styles, and a head with icon, prefix, titles, sender link and suffix goes in
 * front of the first Paragraph. ChooseHead selects the head's texts by the message flags,
 * BuildChatLine makes elements of them, and PlaceHead moves these into the paragraph. FormatInto
 * runs the steps in order and needs a channel template to succeed. The functions that parse markup
 * finish in PrintParsable, which refuses a result that cannot be read back.
 */
#include "game/chat/FormatChatMessage.h"

#include <charconv>
#include <cstdio>
#include <utility>
#include <tinyxml.h>

#include "game/common/DialogLinks.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/ReadRichMarkup.h"
#include "services/text/XmlAsReadBack.h"
#include "services/text/FormatText.h"

namespace {

using hints::Utf8;
using hints::Wide;

std::wstring WideOf(const char* utf8) {
    return utf8 ? Wide(utf8) : std::wstring();
}

// Both halves of the sender id count: a non-zero high half is never the local player, even when
// the low half matches.
bool IsOwnLine(const ChatMessage& m) {
    return g_pServerObjectMgr && m.senderHigh == 0 && m.senderLow == g_pServerObjectMgr->GetLocalPlayerId();
}

std::int32_t LocalAttr(int n) {
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    return local ? local->Attr(n) : 0;
}

// The post name of a gang line's sender.
std::wstring GangPostName(std::uint32_t post) {
    // The post name comes from a hook in DialogLinks; while none is set the name is empty.
    auto postName = DialogLinks::Get().gangPostName;
    return postName ? postName(static_cast<int>(post)) : std::wstring();
}

std::wstring ClanPostName(std::uint32_t post) {
    return g_pDataTemplate ? WideOf(g_pDataTemplate->GetGangPositionName(static_cast<std::int32_t>(post)))
                           : std::wstring();
}

// The server time of a person-to-person line, then a blank and the SAY text.
std::wstring ServerTimeSuffix() {
    const std::int64_t ms = g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() : 0;
    CHUDString time;
    // The server time is in milliseconds and is cut to whole seconds: 90500 becomes 90. Without
    // the system info it counts as 0.
    FormatDateHMS(time, static_cast<std::int32_t>(ms / 1000));
    return time + L" " + GetHUDString("IDS_DLG_CHAT_FMT_SAY");
}

// The texts of a head, before any element exists. With a name, the prefix, the name link and the
// suffix become separate elements; without one, prefix and suffix are joined into a single string.
struct Head {
    const char* prefixKey = nullptr; // null: an empty format
    std::wstring firstArg;
    bool hasName = true;
    std::wstring name;
    std::wstring suffix;
};

Head ChooseHead(const ChatMessage& m) {
    Head h;
    h.name = Wide(m.senderName);
    h.suffix = GetHUDString("IDS_DLG_CHAT_FMT_SAY");
    const auto noName = [&h] {
        h.hasName = false;
        h.name.clear();
    };
    // The whole flag value is matched, not single bits: 0x100002 has a case of its own and does
    // not fall under 0x2.
    switch (m.flags) {
        case 0x1:
            // A line the player sent shows the receiver's name; one received keeps the sender's
            // name and changes the suffix instead.
            if (IsOwnLine(m)) {
                h.prefixKey = "IDS_DLG_CHAT_FMT_3";
                h.name = Wide(m.targetName);
            } else {
                h.prefixKey = "IDS_DLG_CHAT_FMT_3A";
                h.suffix = GetHUDString("IDS_DLG_CHAT_FMT_SAYTOYOU");
            }
            break;
        case 0x2: h.prefixKey = "IDS_DLG_CHAT_FMT_1"; break;
        case 0x4: h.prefixKey = "IDS_DLG_CHAT_FMT_4"; break;
        case 0x8: h.prefixKey = "IDS_DLG_CHAT_FMT_2"; break;
        case 0x10:
            // The notice post marks an announcement: its format takes the post's name, and the
            // suffix is dropped.
            if (m.param1 == ChatMessage::kNoticePost) {
                h.prefixKey = "IDS_DLG_CHAT_GANG_NOTICE_FMT";
                h.firstArg = GangPostName(ChatMessage::kNoticePost);
                h.suffix.clear();
            } else {
                h.prefixKey = "IDS_DLG_CHAT_FMT_6";
                h.firstArg = GangPostName(m.param1);
            }
            break;
        case 0x20:
        case 0x2000:
        case 0x102000:
            h.prefixKey = "IDS_DLG_CHAT_FMT_EMPTY";
            noName();
            h.suffix.clear();
            break;
        case 0x80: h.prefixKey = "IDS_DLG_CHAT_FMT_8"; break;
        case 0x100:
            h.prefixKey = "IDS_DLG_CHAT_FMT_1";
            h.suffix = ServerTimeSuffix();
            break;
        case 0x200:
            h.prefixKey = "IDS_DLG_CHAT_FMT_9";
            if (g_pDataTemplate)
                h.firstArg = WideOf(g_pDataTemplate->GetLocalizedName(LocalAttr(PlayerRecord::kLocalizedNameId)));
            break;
        case 0x400:
            h.prefixKey = "IDS_DLG_CHAT_FMT_10";
            if (g_pDataTemplate)
                h.firstArg = WideOf(g_pDataTemplate->FormatChatTemplateText(LocalAttr(PlayerRecord::kChatTemplateId)));
            break;
        case 0x1000: h.prefixKey = "IDS_DLG_CHAT_FMT_0"; break;
        case 0x4000:
            if (m.param1 == ChatMessage::kNoticePost) {
                h.prefixKey = "IDS_DLG_CHAT_CLAN_NOTICE_FMT";
                h.firstArg = ClanPostName(ChatMessage::kNoticePost);
                h.suffix.clear();
            } else {
                h.prefixKey = "IDS_DLG_CHAT_FMT_5";
                h.firstArg = ClanPostName(m.param1);
            }
            break;
        case 0x8000: h.prefixKey = "IDS_DLG_CHAT_FMT_1"; break;
        case 0x100002:
        case 0x100004:
            h.prefixKey = "IDS_DLG_CHAT_FMT_EMPTY";
            // The sender's name becomes the format's argument and is then cleared as a name, so no
            // clickable link is made for it. It must be read from the message, as noName empties
            // h.name.
            h.firstArg = Wide(m.senderName);
            noName();
            h.suffix = GetHUDString(m.flags == 0x100002 ? "IDS_DLG_CHAT_FMT_SAYTO" : "IDS_DLG_CHAT_FMT_SHOUTTO");
            break;
        case 0x100010:
        // prefixKey stays null in these cases, so the suffix alone makes up the head's text.
        case 0x100080:
        case 0x104000:
            noName();
            h.suffix = GetHUDString("IDS_DLG_CHAT_FMT_COLON");
            break;
        default:
            h.prefixKey = "IDS_DLG_CHAT_FMT_UNKNOWN";
            // An unknown flag keeps the SAY suffix set at the top.
            noName();
            break;
    }
    return h;
}

// An attribute of a whole number: the decimal text the parser's own setter prints ("%d"), written without
// the formatter (a line sets about ten).
void SetChatNumberAttribute(TiXmlElement* element, const char* name, int value) {
    char text[16];
    // The longest int, -2147483648, takes 11 characters, so the buffer suffices. to_chars writes
    // no closing zero; the size less one reserves room for it.
    const std::to_chars_result end = std::to_chars(text, text + sizeof text - 1, value);
    *end.ptr = '\0';
    element->SetAttribute(name, text);
}

// The caller owns the new element until it is linked into a tree or deleted.
TiXmlElement* NewImage(int id, std::uint32_t customData) {
    auto* e = new TiXmlElement("Image");
    SetChatNumberAttribute(e, "id", id);
    // The value is printed as a signed int, so 0xFFFFFFFF is written as -1; whoever reads it back
    // has to cast it to unsigned.
    SetChatNumberAttribute(e, "customdata", static_cast<int>(customData));
    return e;
}

TiXmlElement* NewString(const std::string& text, const std::string& colorText, int fontStyle) {
    auto* e = new TiXmlElement("String");
    e->SetAttribute("color", colorText);
    SetChatNumberAttribute(e, "fontstyle", fontStyle);
    // LinkEndChild takes over the text node, so it is freed with its element.
    e->LinkEndChild(new TiXmlText(text));
    return e;
}

TiXmlElement* NewLink(const std::string& id, const std::string& text, const std::string& colorText, int fontStyle,
                      std::uint32_t customData) {
    auto* e = new TiXmlElement("Link");
    e->SetAttribute("id", id);
    e->SetAttribute("color", colorText);
    SetChatNumberAttribute(e, "fontstyle", fontStyle);
    SetChatNumberAttribute(e, "customdata", static_cast<int>(customData));
    e->LinkEndChild(new TiXmlText(text));
    return e;
}

// Every element goes in front of the body's first element, in the order given; into an empty paragraph
// they are appended. The parser's list takes a node only at its end (or copies it): the head is linked
// there and the body copied behind it when the body is the smaller (a line's one text), else the head
// copied in front.
void PlaceHead(TiXmlElement* paragraph, std::vector<TiXmlElement*>& head) {
    // The nodes are collected first because the loops below change the list that NextSibling
    // walks.
    std::vector<TiXmlNode*> body;
    for (TiXmlNode* n = paragraph->FirstChild(); n; n = n->NextSibling()) body.push_back(n);
    if (body.size() <= head.size()) {
        for (TiXmlElement* e : head) paragraph->LinkEndChild(e);
        // Each body node is copied to the end before RemoveChild deletes the original. With body A
        // and head 1, 2 the list runs A 1 2, then 1 2 A. Pointers to the old body nodes are
        // invalid afterwards.
        for (TiXmlNode* n : body) {
            paragraph->InsertEndChild(*n);
            paragraph->RemoveChild(n);
        }
    } else {
        // The anchor stays the same, so heads 1 and 2 before A end up as 1 2 A. InsertBeforeChild
        // stores a copy, which is why each head element is deleted here.
        TiXmlNode* first = body.front();
        for (TiXmlElement* e : head) {
            paragraph->InsertBeforeChild(first, *e);
            delete e;
        }
    }
    // By now the elements belong to the paragraph or are deleted, so the pointers must not be used
    // again.
    head.clear();
}

} // namespace

std::string ChatColorText(std::uint32_t color) {
    // "0x%08x", written without the formatter (two of them for every line).
    static const char kDigits[] = "0123456789abcdef";
    std::string text = "0x00000000";
    // Fills the digits from the right, four bits at a time, and leaves the 0x at indexes 0 and 1
    // alone: 0xFF8800 gives 0x00ff8800.
    for (int i = 9; i >= 2; --i, color >>= 4) text[static_cast<std::size_t>(i)] = kDigits[color & 0xF];
    return text;
}

// Gives -1 when the template or the colour style is missing. Cast back to unsigned that is
// 0xFFFFFFFF, the same value FormatInto uses for a channel without a style.
int GetChannelColor(std::uint32_t flag) {
    const ChatChannelTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetChatChannelTemplate(flag) : nullptr;
    if (!t) return -1;
    const CHUDColorStyle* style = CHUDRes_Instance().GetColorStyle(t->colorStyle);
    return style ? static_cast<int>(style->colors[0][0]) : -1;
}

// An element's own color is kept, but its fontstyle is overwritten. Elements other than String are
// left alone.
void ApplyStringDefaults(TiXmlElement* element, const std::string& colorText, int fontStyle) {
    if (!element || element->ValueStr() != "String") return;
    if (!element->Attribute("color")) element->SetAttribute("color", colorText);
    SetChatNumberAttribute(element, "fontstyle", fontStyle);
    const char* text = element->GetText();
    // GetText gives null when the first child is not text, so such a String is marked just like an
    // empty one.
    if (!text || !*text) element->SetAttribute("blankchar", "1");
}

void ApplyStringDefaultsTree(TiXmlElement* element, const std::string& colorText, int fontStyle) {
    // Depth first, each element before its children and those before its later siblings, without a stack:
    // the tree's links lead back up.
    for (TiXmlElement* e = element; e;) {
        ApplyStringDefaults(e, colorText, fontStyle);
        if (TiXmlElement* child = e->FirstChildElement()) {
            e = child;
            continue;
        }
        while (e && e != element && !e->NextSiblingElement()) e = e->Parent() ? e->Parent()->ToElement() : nullptr;
        // The climb stops at a node with a next sibling or at the starting element. For a root
        // holding A with child B, then C, the visit order is root, A, B, C: from B it climbs to A
        // and steps to C. Stopping at the root keeps its own siblings out of the walk.
        e = e && e != element ? e->NextSiblingElement() : nullptr;
    }
}

// Returns true on each path, including the one where an empty head leaves the paragraph unchanged.
bool BuildChatLine(TiXmlElement* paragraph, const ChatMessage& m, const std::string& colorText, int imageId,
                   int fontStyle) {
    const Head h = ChooseHead(m);
    std::wstring prefix;
    if (h.prefixKey) FormatTextW(prefix, GetHUDString(h.prefixKey), h.firstArg, std::wstring());
    // Person-to-person lines get no channel icon and no title images, and their name is shown in
    // angle brackets.
    const bool p2p = m.flags == ChatMessage::kPersonToPerson;
    std::vector<TiXmlElement*> head;
    // A line whose name is empty (none chosen, or a sender without one) takes the nameless head.
    if (h.hasName && !h.name.empty()) {
        if (!p2p) head.push_back(NewImage(imageId, m.flags));
        const std::string prefixText = Utf8(prefix);
        if (!prefixText.empty()) head.push_back(NewString(prefixText, colorText, fontStyle));
        if (!p2p && g_pDataTemplate) {
            // The title of title2Id stands before that of titleId. An id of 0 or one without a
            // template adds nothing.
            for (std::uint32_t id : {m.title2Id, m.titleId}) {
                const TitleTemplate* title = id ? g_pDataTemplate->GetTitleTemplate(static_cast<std::int32_t>(id)) : nullptr;
                if (title) head.push_back(NewImage(title->imageId, 0));
            }
        }
        const std::string name = Utf8(h.name);
        if (!name.empty())
            head.push_back(NewLink(name, p2p ? "<" + name + ">" : name, colorText, fontStyle, m.senderLow));
        const std::string suffix = Utf8(h.suffix);
        if (!suffix.empty()) head.push_back(NewString(" " + suffix, colorText, fontStyle));
        PlaceHead(paragraph, head);
        return true;
    }
    // Without a name the line needs no link, so both texts share one string. If that is empty, the
    // icon is left out too.
    const std::string text = Utf8(prefix + h.suffix);
    if (text.empty()) return true;
    // Taken before PlaceHead runs, while the first child element is still the message's own; the
    // transport link has to follow that one and not the head.
    TiXmlElement* body = paragraph->FirstChildElement();
    // A gang hit notice carries the transport link right after the body's first element.
    if (m.flags == ChatMessage::kGang && m.param0 != 0) {
        TiXmlElement* link =
            NewLink("", Utf8(GetHUDString("IDS_CHAT_PVP_HIT_TRANSPORT")), colorText, fontStyle, m.param0);
        if (body)
            paragraph->InsertAfterChild(body, *link);
        else
            paragraph->InsertEndChild(*link);
        // Both insert calls store a copy, so the original is still owned here.
        delete link;
    }
    if (!p2p) head.push_back(NewImage(imageId, m.flags));
    head.push_back(NewString(text, colorText, fontStyle));
    PlaceHead(paragraph, head);
    return true;
}

namespace {

std::string Print(const TiXmlDocument& document) {
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    printer.SetLineBreak("\n");
    document.Accept(&printer);
    return printer.CStr();
}

// The parser takes some broken values of another player's markup (an unquoted one ending in a cut UTF-8
// sequence) that it then prints as markup it refuses: such a document gives no output.
// `out`, when given, gets the print; `read`, when given, the document a reader of the print gets (it may be
// the document printed itself). Most documents are known to read back as they are (XmlAsReadBack): then the
// print is not read again, and without `out` not made.
bool PrintParsable(TiXmlDocument& document, std::string* out, TiXmlDocument* read = nullptr) {
    std::string printed;
    if (out) printed = Print(document);
    if (XmlAsReadBack(document)) {
        // `read` may be the very document being checked, in which case it already holds the result
        // and needs no copy.
        if (read && read != &document) *read = document;
        if (out) *out = std::move(printed);
        return true;
    }
    if (!out) printed = Print(document); // not taken: the document is as it was
    TiXmlDocument back;
    ReadRichMarkup(back, printed);
    // Neither `out` nor `read` is assigned on this path. If `read` is the printed document it
    // still holds the refused line, which is why the callers clear it.
    if (back.Error()) return false;
    if (read) *read = back;
    if (out) *out = std::move(printed);
    return true;
}

// A failure may leave the document parsed or half built; FormatChatMessage and FormatChatDocument
// clear the caller's document when that happens.
bool FormatInto(TiXmlDocument& document, std::string* out, const ChatMessage& m, TiXmlDocument* read,
                bool* markupReadsBack = nullptr) {
    // Cleared first, so the early returns below report false.
    if (markupReadsBack) *markupReadsBack = false;
    ReadRichMarkup(document, m.text);
    if (document.Error()) return false;
    TiXmlElement* content = document.FirstChildElement("Content");
    if (!content) return false;
    // The message's own markup as read, before anything is added to it.
    if (markupReadsBack) *markupReadsBack = XmlReadsBack(document);
    const ChatChannelTemplate* channel = nullptr;
    if (g_pDataTemplate) {
        channel = g_pDataTemplate->GetChatChannelTemplate(m.flags);
        // A flag without a template of its own borrows the template of channel 0; if that is
        // missing too, the message is not formatted.
        if (!channel) channel = g_pDataTemplate->GetChatChannelTemplate(0);
    }
    if (!channel) return false;
    const CHUDColorStyle* style = CHUDRes_Instance().GetColorStyle(channel->colorStyle);
    const std::string colorText = ChatColorText(style ? style->colors[0][0] : 0xFFFFFFFFu);
    // Two colours are in play: the head takes the channel's own, while message strings without a
    // color take that of channel 0. A missing channel 0 gives -1, written as 0xffffffff.
    const std::string defaultText = ChatColorText(static_cast<std::uint32_t>(GetChannelColor(0)));
    // Runs before the head is added, so the walk meets only the message's own elements.
    ApplyStringDefaultsTree(content, defaultText, channel->fontStyle);
    TiXmlElement* paragraph = content->FirstChildElement("Paragraph");
    if (!paragraph) return false;
    // PlaceHead may replace the paragraph's children with copies, so child pointers taken before
    // this call must not be used after it.
    BuildChatLine(paragraph, m, colorText, channel->imageId, channel->fontStyle);
    return PrintParsable(document, out, read);
}

} // namespace

bool FormatChatMessage(std::string& out, const ChatMessage& m, TiXmlDocument* read) {
    // Built in the caller's document when it wants one: most lines need no second read.
    TiXmlDocument local;
    // The caller's document, when given, is passed both as the one to build in and as the result,
    // which saves PrintParsable a copy.
    if (FormatInto(read ? *read : local, &out, m, read)) return true;
    if (read) read->Clear();
    return false;
}

bool FormatChatDocument(TiXmlDocument& read, const ChatMessage& m, bool* markupReadsBack) {
    if (FormatInto(read, nullptr, m, &read, markupReadsBack)) return true;
    read.Clear();
    // The flag may already be true when a later step, such as the channel lookup, fails; it is
    // reset so that a failed call reports false.
    if (markupReadsBack) *markupReadsBack = false;
    return false;
}

// Uses the same printer settings as PrintParsable but does not read the print back.
std::string PrintChatDocument(const TiXmlDocument& read) {
    return Print(read);
}

// Builds a simpler head than BuildChatLine: titles, sender link and suffix, with no channel icon
// or prefix. One colour, from the given style, serves both the head and the strings without their
// own.
bool FormatSpeakerLine(std::string& out, const ChatMessage& m, int colorStyle) {
    TiXmlDocument document;
    ReadRichMarkup(document, m.text);
    if (document.Error()) return false;
    TiXmlElement* content = document.FirstChildElement("Content");
    if (!content) return false;
    const CHUDColorStyle* style = CHUDRes_Instance().GetColorStyle(colorStyle);
    const std::string colorText = style ? ChatColorText(style->colors[0][0]) : std::string();
    const ChatChannelTemplate* channel =
        g_pDataTemplate ? g_pDataTemplate->GetChatChannelTemplate(ChatMessage::kSpeaker) : nullptr;
    // No fallback to channel 0 here. Getting past this line also proves g_pDataTemplate is set,
    // which the title lookup below relies on.
    if (!channel) return false;
    ApplyStringDefaultsTree(content, colorText, channel->fontStyle);
    TiXmlElement* paragraph = content->FirstChildElement("Paragraph");
    if (!paragraph) return false;
    std::vector<TiXmlElement*> head;
    for (std::uint32_t id : {m.title2Id, m.titleId}) {
        const TitleTemplate* title = id ? g_pDataTemplate->GetTitleTemplate(static_cast<std::int32_t>(id)) : nullptr;
        if (title) head.push_back(NewImage(title->imageId, 0));
    }
    head.push_back(NewLink(m.senderName, m.senderName, colorText, channel->fontStyle, m.senderLow));
    head.push_back(NewString(" " + Utf8(GetHUDString("IDS_DLG_CHAT_FMT_SAY")), colorText, channel->fontStyle));
    PlaceHead(paragraph, head);
    return PrintParsable(document, &out);
}

// Moves everything behind the paragraph's first String into a new paragraph: String, Image, String
// becomes one paragraph with the first String and one with the other two. Nodes before that String
// stay where they are. If nothing follows it, an empty paragraph is still added.
bool SplitAfterFirstString(std::string& markup) {
    TiXmlDocument document;
    ReadRichMarkup(document, markup);
    if (document.Error()) return false;
    TiXmlElement* content = document.FirstChildElement("Content");
    TiXmlElement* paragraph = content ? content->FirstChildElement("Paragraph") : nullptr;
    TiXmlElement* first = paragraph ? paragraph->FirstChildElement("String") : nullptr;
    if (!first) return false;
    TiXmlElement rest("Paragraph");
    // The new paragraph takes over the old one's attributes, so both halves are laid out alike.
    for (const TiXmlAttribute* a = paragraph->FirstAttribute(); a; a = a->Next()) rest.SetAttribute(a->Name(), a->Value());
    // NextSibling is asked again each round, since the node just copied has been removed from the
    // paragraph.
    while (TiXmlNode* next = first->NextSibling()) {
        rest.InsertEndChild(*next);
        paragraph->RemoveChild(next);
    }
    // `rest` is a local element; the tree receives a copy of it.
    content->InsertAfterChild(paragraph, rest);
    return PrintParsable(document, &markup);
}

bool ReplaceMarkupColors(std::string& markup, int color) {
    TiXmlDocument document;
    ReadRichMarkup(document, markup);
    if (document.Error()) return false;
    const std::string colorText = ChatColorText(static_cast<std::uint32_t>(color));
    std::vector<TiXmlElement*> stack;
    // Starts from each top-level element, not only the first, so the whole document is covered.
    for (TiXmlElement* e = document.FirstChildElement(); e; e = e->NextSiblingElement()) stack.push_back(e);
    while (!stack.empty()) {
        TiXmlElement* e = stack.back();
        stack.pop_back();
        // Only a color already present is replaced, so elements without one still take the
        // defaults later. For a color of -1 the text is 0xffffffff.
        if (e->Attribute("color")) e->SetAttribute("color", colorText);
        for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) stack.push_back(c);
    }
    // A line whose markup would not print as markup keeps its own.
    return PrintParsable(document, &markup);
}
