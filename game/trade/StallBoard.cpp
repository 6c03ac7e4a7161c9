/*
 * Turns stall records into lines of rich-text markup and keeps the board's label and scroll bar in
 * step. MakeLine sends a trade to TradeLine, which builds its markup from pieces, and other
 * records to MessageLine, which edits the stored markup as an XML tree. AddRecord and Load append
 * the lines that are not empty and finish with UpdateScroll, which measures the content and moves
 * to its end. Attach must come first, since without a label the board's methods do nothing.
 */
#include "game/trade/StallBoard.h"

#include <cstdio>
#include <cstring>
#include <tinyxml.h>

#include "datalayer/StallMessage.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "game/richtext/ItemLinkData.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/ReadRichMarkup.h"
#include "services/text/XmlAsReadBack.h"
#include "services/text/FormatText.h"

namespace {

constexpr std::uint32_t kDefaultColor = 0xFFFFFFFFu; // -1: the element's default colour
constexpr int kItemKind = 1;
constexpr int kTrumpKind = 3;
constexpr int kEntryKind = 6;
// A partner record starts 4 bytes beyond the end of the item record, unlike a trump record, which
// follows the item directly.
constexpr std::size_t kEntryOffset = ItemInstanceRecord::kSize + 4;

// Escaping is done on the wide text, before the conversion to UTF-8.
std::string Escaped(const std::wstring& text) {
    std::wstring escaped = text;
    XmlEscape(escaped);
    return hints::Utf8(escaped);
}

std::string TimeText(std::int32_t time) {
    CHUDString text;
    FormatDateHM(text, time);
    return hints::Utf8(text);
}

// The party's link text: "IDS_MSG_STALLMSG_TRADE_03" with the name (a player's text: escaped as markup).
std::wstring PartyText(const std::string& utf8Name) {
    std::wstring text;
    FormatTextW(text, GetHUDString("IDS_MSG_STALLMSG_TRADE_03"), hints::Wide(utf8Name));
    return text;
}

// The text must already be escaped, because it is placed in markup that is joined as plain
// strings.
void AddString(std::string& line, const std::string& escapedUtf8) {
    std::string element;
    RichMarkup_String(element, 0, escapedUtf8, kDefaultColor, StallBoard::kFontStyle);
    line += element;
}

void AddItem(std::string& line, const StallMessage& r) {
    // The buffer starts zeroed, so the parts that no record fills are zero. The item is at the
    // front, and the kind tells which record, if any, follows it.
    std::uint8_t record[ItemLinkData::kRecordCapacity] = {};
    const ItemInstanceRecord::Bytes item = r.item.ToBytes();
    std::memcpy(record, item.data(), item.size());
    int kind = kItemKind;
    if (const TrumpRecord* trump = r.Trump()) {
        const TrumpRecord::Bytes bytes = trump->ToBytes();
        std::memcpy(record + ItemInstanceRecord::kSize, bytes.data(), bytes.size());
        kind = kTrumpKind;
    } else if (const PartnerRecord* entry = r.Entry()) {
        const PartnerRecord::Bytes bytes = entry->ToBytes();
        std::memcpy(record + kEntryOffset, bytes.data(), bytes.size());
        kind = kEntryKind;
    }
    std::string element;
    // If no item element can be made, the line simply goes without it.
    if (RichMarkup_Item(element, 0, kind, record)) line += element;
}

// The pieces are appended in reading order: time, party link, wording, item, then count and money.
// Sale and other lists share this order and differ in their string ids; the other list also has
// wording before the link.
std::string TradeLine(const StallMessage& r) {
    const bool sale = r.listKind == StallMessage::kSaleList;
    std::string line = RichMarkup_Open(3);
    if (sale)
        AddString(line, Escaped(hints::Wide(TimeText(r.time)) + L" "));
    else
        AddString(line, Escaped(hints::Wide(TimeText(r.time)) + L" " + GetHUDString("IDS_MSG_STALLMSG_TRADE_11")));
    std::string link;
    RichMarkup_Link(link, 0, Escaped(PartyText(r.name)), "0", kDefaultColor, StallBoard::kFontStyle, 0);
    line += link;
    AddString(line, Escaped(GetHUDString(sale ? "IDS_MSG_STALLMSG_TRADE_01" : "IDS_MSG_STALLMSG_TRADE_12")));
    AddItem(line, r);
    CHUDString money;
    FormatMoney(money, r.money, false, kCurrencySilver);
    std::wstring tail;
    FormatTextW(tail, GetHUDString(sale ? "IDS_MSG_STALLMSG_TRADE_02" : "IDS_MSG_STALLMSG_TRADE_13"), r.count, money);
    AddString(line, Escaped(tail));
    line += RichMarkup_Close(3);
    return line;
}

// The caller owns the returned element. Text is given unescaped here, in contrast to AddString,
// because TinyXML escapes it when printing.
TiXmlElement* NewElement(const char* name, const std::string& text, const std::string& color) {
    auto* e = new TiXmlElement(name);
    e->SetAttribute("color", color);
    e->SetAttribute("fontstyle", StallBoard::kFontStyle);
    e->LinkEndChild(new TiXmlText(text));
    return e;
}

// The stored markup with the time, the writer's link and " :" put before the message.
std::string MessageLine(const StallMessage& r) {
    TiXmlDocument document;
    ReadRichMarkup(document, r.markup);
    // Markup that does not parse, or lacks the expected elements, gives an empty line, which the
    // callers leave out.
    if (document.Error()) return std::string();
    TiXmlElement* content = document.FirstChildElement("Content");
    TiXmlElement* paragraph = content ? content->FirstChildElement("Paragraph") : nullptr;
    if (!paragraph) return std::string();
    const CHUDColorStyle* style = CHUDRes_Instance().GetColorStyle(StallBoard::kColorStyle);
    char color[16];
    // Without the colour style the elements carry kDefaultColor, written as 0xffffffff.
    std::snprintf(color, sizeof color, "0x%08x", style ? style->colors[0][0] : kDefaultColor);
    std::vector<TiXmlElement*> head;
    const std::string time = TimeText(r.time);
    if (!time.empty()) head.push_back(NewElement("String", time + " ", color));
    if (!r.name.empty()) {
        const std::string party = hints::Utf8(PartyText(r.name));
        TiXmlElement* link = NewElement("Link", party, color);
        link->SetAttribute("id", party);
        link->SetAttribute("customdata", 0);
        head.push_back(link);
    }
    head.push_back(NewElement("String", " :", color));
    // The original first child is remembered once. Inserting each head element before this same
    // node keeps their order: time, link, " :", then the message. An empty paragraph has no such
    // node, so the elements are appended instead.
    TiXmlNode* first = paragraph->FirstChild();
    for (TiXmlElement* e : head) {
        if (first)
            paragraph->InsertBeforeChild(first, *e);
        else
            paragraph->InsertEndChild(*e);
        // TinyXML's insert calls put a copy into the tree, so the element made by NewElement must
        // still be deleted.
        delete e;
    }
    TiXmlPrinter printer;
    // Empty indent and line break keep the printer from adding white space, so the result stays
    // one line.
    printer.SetIndent("");
    printer.SetLineBreak("");
    document.Accept(&printer);
    std::string line = printer.CStr();
    // The parser takes some broken values of another player's markup (an unquoted one ending in a cut UTF-8
    // sequence) that it then prints as markup it refuses: as in the chat, such a message gives no line.
    if (!XmlReadsBack(document)) {
        // This second parse runs only when XmlReadsBack refuses the document. The printed line
        // still passes if it yields a "Content" with a "Paragraph".
        TiXmlDocument back;
        ReadRichMarkup(back, line);
        const TiXmlElement* root = back.Error() ? nullptr : back.FirstChildElement("Content");
        if (!root || !root->FirstChildElement("Paragraph")) return std::string();
    }
    return line;
}

} // namespace

// Without an owner the label is used alone and bar_ stays null, which the scrolling methods allow
// for.
void StallBoard::Attach(CHUDContainer* owner, RichDocument* label, int barId) {
    label_ = label;
    if (!label_) return;
    label_->SetMaxParagraphs(kMaxParagraphs);
    if (owner) {
        const HUD_POSITION at = label_->GetPos();
        bar_ = new CHUDScrollBar(owner, barId,
                                 HUD_RECT(at.x + label_->GetSize().width, at.y, kBarWidth, label_->GetSize().height),
                                 true);
        // Dragging the bar reaches the label through OnDragCursor; the bar starts hidden until
        // UpdateScroll finds too much content.
        bar_->BindNativeEvent(this, HUDEvent::DragCursor, &StallBoard::OnDragCursor);
        bar_->Show(0);
    }
}

std::string StallBoard::MakeLine(const StallMessage& record) {
    return record.IsTrade() ? TradeLine(record) : MessageLine(record);
}

void StallBoard::AddRecord(const StallMessage& record) {
    if (!label_) return;
    const std::string line = MakeLine(record);
    if (!line.empty()) label_->AppendMarkup(line);
    UpdateScroll();
}

// All lines are appended before one UpdateScroll, so the layout is measured once for the whole
// list and not for each record.
void StallBoard::Load(const std::vector<StallMessage>& records) {
    Clear();
    if (!label_) return;
    for (const StallMessage& record : records) {
        const std::string line = MakeLine(record);
        if (!line.empty()) label_->AppendMarkup(line);
    }
    UpdateScroll();
}

void StallBoard::Clear() {
    if (!label_) return;
    label_->Clear();
    label_->Relayout();
    UpdateScroll();
}

// Needed after every change of the content. With a height of 120 and content of 300 the bar goes
// to 180 and the label is shifted to -180, which shows the last lines.
void StallBoard::UpdateScroll() {
    if (!label_) return;
    label_->UpdateContentSize();
    const int height = label_->GetSize().height;
    // Content counts as at least the label's height, so the end position below is never negative;
    // for a short board it is 0 and the bar is hidden.
    const int content = std::max(label_->GetContentSize().height, height);
    if (!bar_) return;
    bar_->SetRange(0, content, height, kScrollStep);
    bar_->SetPos(content - height);
    label_->SetClientOffset(HUD_POSITION(0, -bar_->GetPos()));
    bar_->Show(content > height ? 1 : 0);
}

bool StallBoard::Wheel(const HUD_POSITION& point, int delta) {
    if (!label_ || !bar_ || !bar_->IsVisible()) return false;
    // The point is compared with both rectangles directly, so it must be in the same coordinates
    // as they are.
    if (!label_->GetRect().Contains(point) && !bar_->GetRect().Contains(point)) return false;
    // A positive delta lowers the position: from 100 with delta 20 the bar is asked for 80. The
    // label then follows the position read back from the bar, so the two agree.
    bar_->SetPos(bar_->GetPos() - delta);
    label_->SetClientOffset(HUD_POSITION(0, -bar_->GetPos()));
    return true;
}

// The offset is the negated bar position: a value of 40 moves the lines up by 40.
void StallBoard::OnDragCursor(CHUDValueEventArgs* args) {
    if (args && label_) label_->SetClientOffset(HUD_POSITION(0, -args->value));
}

// The bar is made hidden and left to the caller, who passes it to FitLabelScroll once the label
// has its text.
CHUDScrollBar* StallBoard::MakeBar(CHUDContainer* owner, CHUDLabel* beside, int barId) {
    if (!owner || !beside) return nullptr;
    const HUD_POSITION at = beside->GetPos();
    auto* bar = new CHUDScrollBar(owner, barId,
                                  HUD_RECT(at.x + beside->GetSize().width, at.y, kBarWidth, beside->GetSize().height),
                                  true);
    bar->Show(0);
    return bar;
}

void StallBoard::FitLabelScroll(CHUDLabel* label, CHUDScrollBar* bar) {
    if (!label || !bar) return;
    HUD_SIZE text;
    label->GetTextSize(text);
    const int height = label->GetSize().height;
    const int content = std::max(text.height, height);
    bar->SetRange(0, content, height, kScrollStep);
    // Unlike the board, which goes to its end, this label is shown from the top.
    bar->SetPos(0);
    bar->Show(content > height ? 1 : 0);
}
