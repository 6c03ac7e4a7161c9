/*
 * Turns a paragraph of markup, or a copy of another paragraph, into a list of elements it owns,
 * then places them, draws them and passes them mouse input. Parse and CopyFrom fill the list and
 * see to the placing; Layout sets positions relative to the paragraph's origin, and drawing and
 * hit tests rely on them. Elements with parts, such as links, are handled through their parts.
 * Draw can keep a recording of its output, which Changed drops when the elements change. Reset
 * before Parse lets the next text reuse the old character elements.
 */
#include "game/richtext/RichParagraph.h"

#include <algorithm>
#include <cstring>

#include <tinyxml.h>

#include "game/richtext/HUDRichLabelTimer.h"
#include "game/common/PooledObjectFactory.h"
#include "game/richtext/RichChatFaceElement.h"
#include "game/richtext/RichCharElement.h"
#include "game/richtext/RichCheckBoxElement.h"
#include "game/richtext/RichCompositeElement.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichFormatStringElement.h"
#include "game/richtext/RichIconElement.h"
#include "game/richtext/RichImageElement.h"
#include "game/richtext/RichItemLink.h"
#include "game/richtext/RichLinkElement.h"
#include "game/richtext/RichMarkupValues.h"
#include "game/richtext/RichRadioButtonElement.h"
#include "game/richtext/RichSpriteElement.h"
#include "hudlib/CHUDFontManager.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTextBlock.h"
#include "platform/CriticalSection.h"
#include "services/text/TextConversion.h"

namespace {

using namespace RichMarkupValues;

constexpr int kDefaultStyle = 10000;
// Sizes given by markup (outside input) are kept within -1 to 4096 so that line sums cannot overflow.
constexpr int kMaxMarkupSize = 4096;

// Read with Strict so that an absent or unreadable size gives -1 and not 0. "5000" becomes 4096
// and "-7" becomes -1.
int SizeValue(const TiXmlElement* e, const char* name) {
    return std::max(-1, std::min(Strict(e, name, -1), kMaxMarkupSize));
}

// An unknown style falls back to the default one; the result is null only if that is not found
// either.
const CHUDFontStyle* FontOf(int id) {
    const CHUDFontStyle* font = CHUDRes_Instance().GetFontStyle(id);
    return font ? font : CHUDRes_Instance().GetFontStyle(kDefaultStyle);
}

PooledObjectFactory& Factory() {
    return *PooledObjectFactory_Instance();
}

// Empty text is no failure: it returns 1 and Parse goes on with the next element. Only a character
// that cannot be created returns 0.
int ReadString(RichParagraph* p, const TiXmlElement* e) {
    std::wstring text = Content(e);
    if (text.empty()) {
        // The blank count matters only without text: blankchar="3" gives three spaces. The cap of
        // 10240 bounds how many elements one attribute can create.
        const int blanks = Lenient(e, "blankchar", 0);
        if (blanks > 0) text.assign(static_cast<std::size_t>(std::min(blanks, 10240)), L' ');
    }
    if (text.empty()) return 1;
    const std::uint32_t color = Color(e, "color");
    const CHUDFontStyle* font = FontOf(Lenient(e, "fontstyle", kDefaultStyle));
    // The glyph lock taken once for the run: each character's look-up takes it again at no cost.
    platform::ScopedCriticalSection glyphs(CHUDFontManager_Instance().GetLock());
    // One element per wchar_t, so lines can break between characters and not just between words.
    // Spare characters from Reset are used up before new ones are asked for.
    for (wchar_t unit : text) {
        RichCharElement* element = p->TakeSpareChar();
        if (!element) element = Factory().NewRichCharElement();
        if (!element) return 0;
        element->Init(unit, font, p);
        element->SetColor(color);
        p->AppendElement(element);
    }
    return 1;
}

int ReadLink(RichParagraph* p, const TiXmlElement* e) {
    const char* id = Text(e, "id");
    const std::wstring text = Content(e);
    // Unlike an empty String, a link without id or text returns 0 and so ends the parsing of the
    // whole paragraph. Testing before the factory call leaves no element to give back.
    if (!id || text.empty()) return 0;
    RichLinkElement* element = Factory().NewRichLinkElement();
    if (!element) return 0;
    element->Init(text, FontOf(Lenient(e, "fontstyle", kDefaultStyle)), p);
    element->SetColor(Color(e, "color"));
    element->SetCustomData(Lenient(e, "customdata", 0));
    element->SetId(id);
    p->AppendElement(element);
    return 1;
}

int ReadImage(RichParagraph* p, const TiXmlElement* e) {
    // Tests for presence, not value: id="0" is accepted, while an absent id, which Lenient would
    // also read as 0, is refused.
    if (!Text(e, "id")) return 0;
    RichImageElement* element = Factory().NewRichImageElement();
    if (!element) return 0;
    element->Init(p, Lenient(e, "id", 0), SizeValue(e, "width"), SizeValue(e, "height"));
    element->SetCustomData(Lenient(e, "customdata", 0));
    p->AppendElement(element);
    return 1;
}

int ReadSprite(RichParagraph* p, const TiXmlElement* e) {
    const char* src = Text(e, "src");
    if (!src) return 0;
    RichSpriteElement* element = Factory().NewRichSpriteElement();
    if (!element) return 0;
    element->Init(src, p);
    p->AppendElement(element);
    return 1;
}

int ReadItem(RichParagraph* p, const TiXmlElement* e) {
    const int kind = Lenient(e, "type", 0);
    const char* data = Text(e, "data");
    if (kind <= 0 || !data) return 0;
    RichItemLink* element = Factory().NewRichItemLink();
    if (!element) return 0;
    if (!element->InitFromData(kind, data, FontOf(1013), p)) {
        // The element is not in the paragraph's list yet, so nothing else would release it.
        PooledObjectFactory::Delete(element);
        return 0;
    }
    p->AppendElement(element);
    return 1;
}

int ReadTimer(RichParagraph* p, const TiXmlElement* e) {
    if (!Text(e, "id")) return 0;
    HUDRichLabelTimer* element = Factory().NewHUDRichLabelTimer();
    if (!element) return 0;
    std::wstring timeout;
    if (const char* text = Text(e, "timeouttext")) StringToWide(text, timeout, true);
    element->Init(p, Strict(e, "second", 0), FontOf(Lenient(e, "fontstyle", kDefaultStyle)), Content(e), timeout);
    element->SetColor(Color(e, "color"));
    // An id of 0 or less leaves the timer id as Init left it. The precision works alike: an absent
    // attribute sets 2, but "0" sets nothing.
    const int id = Lenient(e, "id", 0);
    if (id > 0) element->SetTimerId(id);
    const int precision = Lenient(e, "timeprecision", 2);
    if (precision > 0) element->SetPrecision(precision);
    p->AppendElement(element);
    return 1;
}

int ReadChatFace(RichParagraph* p, const TiXmlElement* e) {
    if (!Text(e, "id")) return 0;
    RichChatFaceElement* element = Factory().NewRichChatFaceElement();
    if (!element) return 0;
    element->Init(Lenient(e, "id", 0), p);
    p->AppendElement(element);
    return 1;
}

int ReadIcon(RichParagraph* p, const TiXmlElement* e) {
    // The sum is the one optional value and reads 0 when absent.
    if (!Text(e, "id") || !Text(e, "type") || !Text(e, "item")) return 0;
    RichIconElement* element = Factory().NewRichIconElement();
    if (!element) return 0;
    element->Init(Lenient(e, "id", 0), Lenient(e, "type", 0), Lenient(e, "item", 0), Lenient(e, "sum", 0), p);
    p->AppendElement(element);
    return 1;
}

int ReadFormatString(RichParagraph* p, const TiXmlElement* e) {
    const char* id = Text(e, "id");
    const std::wstring text = Content(e);
    if (!id || text.empty()) return 0;
    RichFormatStringElement* element = Factory().NewRichFormatStringElement();
    if (!element) return 0;
    element->Init(text, FontOf(Lenient(e, "fontstyle", kDefaultStyle)), p);
    element->SetColor(Color(e, "color"));
    element->SetId(id);
    p->AppendElement(element);
    return 1;
}

int ReadCheckBox(RichParagraph* p, const TiXmlElement* e) {
    if (!Text(e, "id")) return 0;
    RichCheckBoxElement* element = Factory().NewRichCheckBoxElement();
    if (!element) return 0;
    element->Init(p, Lenient(e, "id", 0), Lenient(e, "type", 0), Lenient(e, "bgstyle", kDefaultStyle),
                  SizeValue(e, "width"), SizeValue(e, "height"));
    p->AppendElement(element);
    return 1;
}

int ReadRadioButton(RichParagraph* p, const TiXmlElement* e) {
    if (!Text(e, "id")) return 0;
    RichRadioButtonElement* element = Factory().NewRichRadioButtonElement();
    if (!element) return 0;
    element->Init(p, Lenient(e, "id", 0), Lenient(e, "type", 0), Lenient(e, "bgstyle", kDefaultStyle),
                  SizeValue(e, "width"), SizeValue(e, "height"));
    // An rdat of 0 is passed on, while an absent one leaves the user value alone; the default of
    // Lenient could not tell the two apart.
    if (Text(e, "rdat")) element->SetUserValue(Lenient(e, "rdat", 0));
    // Caption and hint are keys looked up in the string table, not the text to show. Either may be
    // missing without failing the element.
    const char* caption = e->GetText();
    if (caption && *caption) element->SetCaption(GetHUDStringA(caption));
    const char* hint = Text(e, "hint");
    if (hint && *hint) element->SetHint(GetHUDStringA(hint));
    p->AppendElement(element);
    return 1;
}

// How far a character's ink reaches left of its pen; other elements keep to their box.
int LeftOverhang(const RichElement* item) {
    const auto* character = dynamic_cast<const RichCharElement*>(item);
    return character ? character->GetLeftOverhang() : 0;
}

// A character no line may start with: closing punctuation and the colon. The character before it goes
// to the next line with it.
bool StaysWithPrevious(const RichElement* item) {
    const auto* character = dynamic_cast<const RichCharElement*>(item);
    if (!character) return false;
    const std::wstring text = character->GetText();
    if (text.size() != 1) return false;
    static const std::wstring kClosers = L"，。、；：？！）】」』》〉”’…,.;:?!)]}";
    return kClosers.find(text[0]) != std::wstring::npos;
}

// An opening mark never ends a line: it goes along with the character it opens.
bool GoesWithNext(const RichElement* item) {
    const auto* character = dynamic_cast<const RichCharElement*>(item);
    if (!character) return false;
    const std::wstring text = character->GetText();
    if (text.size() != 1) return false;
    static const std::wstring kOpeners = L"（【「『《〈“‘([{";
    return kOpeners.find(text[0]) != std::wstring::npos;
}

} // namespace

// The document is borrowed, not owned, and may be null: its uses here test it first.
RichParagraph::RichParagraph(RichDocument* document) : document_(document) {}

// Has to run on each change to what the elements show or where they stand. Otherwise Draw would go
// on replaying the old recording, and the document would not learn that it must be drawn again.
void RichParagraph::Changed() {
    keptValid_ = false;
    if (document_) document_->MarkDrawChanged();
}

// ClearElements notifies the document, so a document that was given must still be alive here. The
// spare characters are no longer in the element list and are released separately.
RichParagraph::~RichParagraph() {
    ClearElements();
    for (RichCharElement* element : spareChars_) PooledObjectFactory::Delete(element);
}

// Empties the paragraph for reuse but keeps its characters as spares, where ClearElements gives
// everything back to the factory. Characters are collected first, then recycled, and only then is
// the rest deleted.
void RichParagraph::Reset() {
    hovered_ = nullptr;
    // The characters, and the character parts of links and the like, in the order they stand.
    for (RichElement*& element : elements_) {
        if (element->GetTypeId() == RichElement::kChar) {
            spareChars_.push_back(static_cast<RichCharElement*>(element));
            // Clearing the slot keeps the delete loop below from releasing a character that is now
            // a spare.
            element = nullptr;
        } else if (element->GetPartCount() > 0) {
            // Has to come before the composite itself is deleted below, so that its character
            // parts outlive it.
            if (auto* composite = dynamic_cast<RichCompositeElement*>(element)) composite->GiveUpParts(spareChars_);
        }
    }
    for (RichCharElement* character : spareChars_) character->Recycle();
    for (RichElement* element : elements_) PooledObjectFactory::Delete(element);
    elements_.clear();
    // Taken from the back: the first character first, so that a text much like the last one finds its
    // characters' glyphs in place.
    std::reverse(spareChars_.begin(), spareChars_.end());
    size_ = HUD_SIZE();
    // With the width back at 0, the next SetWidth with any other width lays the paragraph out
    // again.
    wrapWidth_ = roomHeight_ = roomWidth_ = 0;
    hitPart_ = -1;
    inputResult_ = 0;
    kept_.Clear();
    keptOrigin_ = HUD_POSITION();
    keptExtent_ = HUD_RECT();
    keptEpoch_ = 0;
    keptGlyphMode_ = 0;
    keptValid_ = false;
}

// Hands the character over to the caller, who must append or delete it. Null means that no spare
// is left and the factory has to be asked. The character still needs an Init for its new text.
RichCharElement* RichParagraph::TakeSpareChar() {
    if (spareChars_.empty()) return nullptr;
    RichCharElement* element = spareChars_.back();
    spareChars_.pop_back();
    return element;
}

// The hovered element gets no leave call, since it is about to be deleted; the pointer is cleared
// so that later mouse moves do not reach a dead element. Spare characters are left alone, which is
// what lets Parse use them after a Reset.
void RichParagraph::ClearElements() {
    Changed();
    hovered_ = nullptr;
    for (RichElement* element : elements_) PooledObjectFactory::Delete(element);
    elements_.clear();
}

// Runs the matching reader for each child element in document order. A reader that returns 0 ends
// the loop, and the result is then 0 without a layout; the elements appended until then stay in
// the list. Text standing directly in the paragraph, outside a child element, is not read.
int RichParagraph::Parse(const TiXmlElement* paragraph) {
    ClearElements();
    if (!paragraph) return 0;
    using Reader = int (*)(RichParagraph*, const TiXmlElement*);
    // A tag that matches no entry is skipped and read stays 1, so unknown elements do not fail the
    // paragraph. The comparison is case-sensitive.
    static const struct {
        const char* tag;
        Reader reader;
    } kReaders[] = {{"String", ReadString},     {"Sprite", ReadSprite},
                    {"Image", ReadImage},       {"Item", ReadItem},
                    {"Link", ReadLink},         {"Timer", ReadTimer},
                    {"ChatFace", ReadChatFace}, {"Icon", ReadIcon},
                    {"FormatString", ReadFormatString},
                    {"CheckBox", ReadCheckBox}, {"RadioBtn", ReadRadioButton}};
    int read = 1;
    for (const TiXmlElement* child = paragraph->FirstChildElement(); child && read;
         child = child->NextSiblingElement()) {
        for (const auto& entry : kReaders) {
            if (std::strcmp(child->Value(), entry.tag) != 0) continue;
            read = entry.reader(this, child);
            break;
        }
    }
    // Characters of the text before that this one did not need go.
    for (RichCharElement* element : spareChars_) PooledObjectFactory::Delete(element);
    spareChars_.clear();
    if (!read) return 0;
    Layout();
    return 1;
}

// Lists what CopyFrom can rebuild: characters, links and images that are not dynamic. A single
// element of another type refuses the whole paragraph; an empty paragraph passes.
bool RichParagraph::CanCopy(const RichParagraph& source) {
    for (const RichElement* element : source.elements_) {
        const std::int32_t type = element->GetTypeId();
        if (type == RichElement::kChar || type == RichElement::kLink) continue;
        if (type == RichElement::kImage && !static_cast<const RichImageElement*>(element)->IsDynamic()) continue;
        return false;
    }
    return true;
}

// Rebuilds the source's elements for this paragraph and takes over their positions where it can,
// which saves a layout. This paragraph keeps its own width and corner room. It is emptied first,
// so a result of 0 leaves it without elements.
int RichParagraph::CopyFrom(const RichParagraph& source) {
    ClearElements();
    if (&source == this || !CanCopy(source)) return 0;
    bool copied = true;
    {
        // Taken once around the whole loop; the enclosing block releases it before any layout is
        // done.
        platform::ScopedCriticalSection glyphs(CHUDFontManager_Instance().GetLock());
        for (const RichElement* element : source.elements_) {
            // Within the switch, continue means the element was copied, while break falls out to
            // the lines below that mark the copy as failed and end the loop.
            switch (element->GetTypeId()) {
            case RichElement::kChar: {
                RichCharElement* copy = TakeSpareChar();
                if (!copy) copy = Factory().NewRichCharElement();
                if (!copy) break;
                if (!copy->InitLike(*static_cast<const RichCharElement*>(element), this)) {
                    // A copy that could not be set up was never appended and must be released
                    // here.
                    PooledObjectFactory::Delete(copy);
                    copy = nullptr;
                    break;
                }
                AppendElement(copy);
                continue;
            }
            case RichElement::kLink: {
                const auto& link = *static_cast<const RichLinkElement*>(element);
                RichLinkElement* copy = Factory().NewRichLinkElement();
                if (!copy) break;
                // A link is built again from its template, which gives it parts of its own instead
                // of sharing the source's. Their number is compared further down before positions
                // are taken over.
                copy->Init(link.GetTemplate(), link.GetFontStyle(), this);
                copy->SetColor(link.GetColor());
                copy->SetCustomData(link.GetCustomData());
                copy->SetId(link.GetId());
                AppendElement(copy);
                continue;
            }
            default: {
                // CanCopy has let through nothing else, so what arrives here is an image that is
                // not dynamic and the cast below holds.
                RichImageElement* copy = Factory().NewRichImageElement();
                if (!copy) break;
                copy->InitLike(*static_cast<const RichImageElement*>(element), this);
                AppendElement(copy);
                continue;
            }
            }
            copied = false;
            break;
        }
    }
    for (RichCharElement* element : spareChars_) PooledObjectFactory::Delete(element);
    spareChars_.clear();
    if (!copied || elements_.size() != source.elements_.size()) {
        ClearElements();
        return 0;
    }
    // Positions are valid only for the width and corner room they were computed with; if one of
    // these differs, the lines may break elsewhere.
    if (wrapWidth_ != source.wrapWidth_ || roomHeight_ != source.roomHeight_ || roomWidth_ != source.roomWidth_) {
        Layout();
        return 1;
    }
    // The same elements at the same width and room: Layout would place them where the source's are.
    Changed();
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        RichElement* element = elements_[i];
        const RichElement* from = source.elements_[i];
        const int parts = element->GetPartCount();
        // Without matching parts the positions cannot be paired. Layout sets them all anew,
        // including those already copied.
        if (parts != from->GetPartCount()) {
            Layout();
            return 1;
        }
        for (int k = 0; k < parts; ++k) {
            RichElement* part = element->GetPart(k);
            const RichElement* placed = from->GetPart(k);
            // Positions are relative to the paragraph, so they need no shift for where either
            // paragraph stands.
            if (part && placed) part->SetPos(placed->GetPos());
        }
        element->SetPos(from->GetPos());
    }
    size_ = source.size_;
    return 1;
}

// Keeps a box free at the end of the top lines. With a width of 300 and a room 40 high and 60
// wide, lines starting above y 40 may be 240 wide and later ones 300. Negative values count as 0.
void RichParagraph::SetCornerRoom(int height, int width) {
    height = std::max(height, 0);
    // Without height there is no room, whatever the width. Storing 0 makes (0, 50) equal to (0,
    // 0), so switching between them costs no layout.
    width = height > 0 ? std::max(width, 0) : 0;
    if (height == roomHeight_ && width == roomWidth_) return;
    roomHeight_ = height;
    roomWidth_ = width;
    Layout();
}

int RichParagraph::SetWidth(int width) {
    if (width != wrapWidth_) {
        wrapWidth_ = width;
        Layout();
    }
    return 1;
}

// Places the items from left to right and starts a new line when the next one does not fit.
// Heights are settled last, because an item can be centred in its line only once the tallest one
// there is known. The pen is relative to the paragraph's origin.
void RichParagraph::Layout() {
    Changed();
    struct Line {
        int height;
        std::vector<RichElement*> items;
    };
    size_ = HUD_SIZE();
    HUD_POSITION pen;
    int lineHeight = 0;
    std::vector<Line> lines;
    std::vector<RichElement*> current;
    // The limit depends on the top of the line alone: a line that starts above the room's lower
    // edge stays narrow even if it reaches below it.
    const auto limitAt = [this](int y) { return y < roomHeight_ ? wrapWidth_ - roomWidth_ : wrapWidth_; };
    const auto place = [&](RichElement* item) {
        const HUD_SIZE itemSize = item->GetSize();
        RichElement* carried = nullptr; // the character a closing mark takes along to the next line
        // An exact fit stays on the line. At width 100, items of 40, 40 and 30 break before the
        // third, as 80 + 30 is 110. If the very first item is too wide, an empty line of height 0
        // is closed, so the item still starts at y 0.
        if (pen.x + itemSize.width > limitAt(pen.y)) {
            // At least two items are required so that one stays behind; carrying off the only one
            // would leave an empty line. If the line holds "ab" and "," does not fit, "b" moves
            // down and the next line starts with "b,".
            if (current.size() >= 2 && (StaysWithPrevious(item) || GoesWithNext(current.back()))) {
                carried = current.back();
                current.pop_back();
                // The line now ends where the carried character began. Its height is taken again
                // from the items that stay, since the carried one may have been the tallest.
                pen.x = carried->GetPos().x;
                lineHeight = 0;
                for (const RichElement* kept : current) lineHeight = std::max(lineHeight, kept->GetSize().height);
            }
            size_.width = std::max(size_.width, pen.x);
            lines.push_back({lineHeight, std::move(current)});
            current.clear();
            pen.x = 0;
            pen.y += lineHeight;
            // Both items start the next line together, so both must fit beside the corner. With
            // the room from the example at SetCornerRoom, a 280 wide item due at y 20 exceeds 240
            // and drops to y 40.
            const int width = itemSize.width + (carried ? carried->GetSize().width : 0);
            // An item too wide for the room beside the corner starts its line below it.
            if (pen.y < roomHeight_ && width > limitAt(pen.y)) pen.y = roomHeight_;
            // The new line's height starts from the items that open it, not from the line before.
            lineHeight = std::max(itemSize.height, carried ? carried->GetSize().height : 0);
        } else {
            lineHeight = std::max(lineHeight, itemSize.height);
        }
        // The carried character goes first, which keeps the reading order; it is null when nothing
        // was carried.
        for (RichElement* next : {carried, item}) {
            if (!next) continue;
            // A line's first character whose ink starts left of its pen moves right by that much: the
            // document's clip would cut it off.
            if (current.empty()) pen.x += LeftOverhang(next);
            current.push_back(next);
            next->SetPos(pen);
            pen.x += next->GetSize().width;
        }
    };
    // The parts of a composite are placed one by one, so a link can run over several lines.
    for (RichElement* element : elements_) {
        const int parts = element->GetPartCount();
        if (parts < 1) {
            place(element);
            continue;
        }
        for (int i = 0; i < parts; ++i)
            if (RichElement* part = element->GetPart(i)) place(part);
        // The composite itself gets the pen after its last part. Drawing and hit tests go by the
        // parts and do not use this position.
        element->SetPos(pen);
    }
    // The last line is still open here; without this step its items would not be centred below.
    lines.push_back({lineHeight, std::move(current)});
    size_.width = std::max(size_.width, pen.x);
    size_.height = pen.y + lineHeight;
    for (const Line& line : lines)
        for (RichElement* item : line.items) {
            const int h = item->GetSize().height;
            if (h < line.height) item->SetPos(item->GetPos() + HUD_POSITION(0, (line.height - h) / 2));
        }
}

// Gives the size the paragraph would need at a width without moving an element, so it can be tried
// with several widths. Its breaking rules repeat those of Layout and have to change together with
// them, or the measured size will not match the placed lines.
HUD_SIZE RichParagraph::Measure(int width) const {
    // As Layout breaks the lines (without the corner's room): a closing mark takes the character before
    // it along, an opening mark goes along with the character after it.
    int x = 0, h = 0, widest = 0, height = 0, onLine = 0;
    const RichElement* last = nullptr;
    const auto walk = [&](const RichElement* item) {
        const HUD_SIZE s = item->GetSize();
        // At width 100, items of 40, 40 and 30, each 20 high and without overhang, give a closed
        // line of 80 by 20 and an open one of 30 by 20: the result is 80 by 40.
        if (x + s.width > width) {
            const bool carry = onLine >= 2 && last && (StaysWithPrevious(item) || GoesWithNext(last));
            widest = std::max(widest, carry ? x - last->GetSize().width : x);
            height += h;
            x = carry ? LeftOverhang(last) + last->GetSize().width + s.width : LeftOverhang(item) + s.width;
            h = carry ? std::max(s.height, last->GetSize().height) : s.height;
            // After a carry the open line already holds two items, so the next break may carry
            // again.
            onLine = carry ? 2 : 1;
        } else {
            x += (x == 0 ? LeftOverhang(item) : 0) + s.width;
            h = std::max(h, s.height);
            ++onLine;
        }
        last = item;
    };
    for (const RichElement* element : elements_) {
        const int parts = element->GetPartCount();
        if (parts < 1) {
            walk(element);
            continue;
        }
        for (int i = 0; i < parts; ++i)
            if (const RichElement* part = element->GetPart(i)) walk(part);
    }
    // An open line without width adds nothing, so an empty paragraph measures 0 by 0.
    if (x >= 1) return HUD_SIZE(std::max(widest, x), height + h);
    return HUD_SIZE(widest, height);
}

namespace {

// Whether a rectangle lies inside the clip: nothing drawn within it is cut.
bool Inside(const HUD_RECT& r, const HUD_RECT& clip) {
    // Touching edges count as inside. The far edges are added in 64 bits so that large coordinates
    // cannot overflow.
    return r.pos.x >= clip.pos.x && r.pos.y >= clip.pos.y &&
           std::int64_t(r.pos.x) + r.size.width <= std::int64_t(clip.pos.x) + clip.size.width &&
           std::int64_t(r.pos.y) + r.size.height <= std::int64_t(clip.pos.y) + clip.size.height;
}

// The smallest rectangle holding both (an empty one counts as the other).
HUD_RECT Union(const HUD_RECT& a, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) return a;
    if (a.size.width <= 0 || a.size.height <= 0) return HUD_RECT(x, y, width, height);
    const std::int32_t left = std::min(a.pos.x, x), top = std::min(a.pos.y, y);
    const std::int32_t right = std::max(a.pos.x + a.size.width, x + width);
    const std::int32_t bottom = std::max(a.pos.y + a.size.height, y + height);
    return HUD_RECT(left, top, right - left, bottom - top);
}

} // namespace

// Tells whether the paragraph may be recorded: only characters, links and images that are not
// dynamic qualify. The extent is relative to the paragraph and is complete only when the result is
// true.
bool RichParagraph::KeepsGeometry(HUD_RECT& extent) const {
    // The extent: the paragraph, each picture's box and each character's ink.
    extent = HUD_RECT(HUD_POSITION(), size_);
    const auto add = [&extent](const RichElement* item) {
        HUD_RECT box(item->GetPos(), item->GetSize());
        if (item->GetTypeId() == RichElement::kChar) {
            HUD_RECT ink;
            // A character without ink bounds adds nothing to the extent.
            if (!static_cast<const RichCharElement*>(item)->GetInkBounds(ink)) return;
            // Ink can reach beyond the character's box, so the box alone would let Draw accept a
            // clip that cuts the glyph.
            box = HUD_RECT(item->GetPos() + ink.pos, ink.size);
        }
        extent = Union(extent, box.pos.x, box.pos.y, box.size.width, box.size.height);
    };
    for (const RichElement* element : elements_) {
        const std::int32_t type = element->GetTypeId();
        if (type == RichElement::kImage && !static_cast<const RichImageElement*>(element)->IsDynamic()) {
            add(element);
            continue;
        }
        if (type != RichElement::kChar && type != RichElement::kLink) return false;
        const int parts = element->GetPartCount();
        if (parts < 1) add(element);
        for (int i = 0; i < parts; ++i)
            if (const RichElement* part = element->GetPart(i)) add(part);
    }
    return true;
}

void RichParagraph::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    Draw(origin, clip, CHUDManager_Instance().GetGlyphDrawMode());
}

// Replays the kept recording when it still applies, and otherwise draws the elements and tries to
// record them on the way.
void RichParagraph::Draw(const HUD_POSITION& origin, const HUD_RECT& clip, int glyphMode) {
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    const std::uint32_t epoch = CHUDTextBlock::KeptGeometryEpoch();
    // The replay is given no clip, so the whole extent must lie within the current one. A
    // recording made at (10, 10) and wanted at (10, 30) is moved by (0, 20).
    if (keptValid_ && keptEpoch_ == epoch && keptGlyphMode_ == glyphMode &&
        Inside(HUD_RECT(origin + keptExtent_.pos, keptExtent_.size), clip)) {
        renderer.ReplayMoved(kept_, origin - keptOrigin_);
        return;
    }
    // Dropped before the tests, so that the path that draws without recording leaves no old
    // recording marked as usable.
    keptValid_ = false;
    HUD_RECT extent;
    // A paragraph cut by the clip is not kept (its extent holds its box): drawn without looking.
    if (renderer.IsRecording() || !Inside(HUD_RECT(origin, size_), clip) || !KeepsGeometry(extent)) {
        // Also taken while the renderer is recording already: no second recording is begun inside
        // a running one.
        DrawElements(origin, clip, glyphMode);
        return;
    }
    kept_.Clear();
    renderer.BeginRecording(&kept_);
    DrawElements(origin, clip, glyphMode);
    renderer.EndRecording();
    // Recorded coordinates include the origin, while the extent is relative to it: with an origin
    // at x 100, a quad at x 110 counts as 10.
    for (const HUDTexQuad& quad : kept_.quads)
        extent = Union(extent, quad.x - origin.x, quad.y - origin.y, quad.width, quad.height);
    for (const HUDFillRect& rect : kept_.rects)
        extent = Union(extent, rect.x - origin.x, rect.y - origin.y, rect.width, rect.height);
    // Kept only when nothing of it was cut: drawn elsewhere, a cut quad would be cut elsewhere too.
    keptValid_ = kept_.complete && Inside(HUD_RECT(origin + extent.pos, extent.size), clip);
    // The next replay shifts the recording by its distance from this origin, and compares the
    // epoch and glyph mode against the values stored here.
    keptOrigin_ = origin;
    keptExtent_ = extent;
    keptEpoch_ = epoch;
    keptGlyphMode_ = glyphMode;
}

// Elements are drawn in list order, so later ones go on top where they overlap. An element with
// parts is drawn through these alone; its own Draw is not called.
void RichParagraph::DrawElements(const HUD_POSITION& origin, const HUD_RECT& clip, int glyphMode) {
    // Characters take the glyph draw mode read once for the paragraph.
    const auto draw = [&](RichElement* item) {
        if (item->GetTypeId() == RichElement::kChar)
            static_cast<RichCharElement*>(item)->DrawInMode(origin, clip, glyphMode);
        else
            item->Draw(origin, clip);
    };
    for (RichElement* element : elements_) {
        const int parts = element->GetPartCount();
        if (parts < 1) {
            draw(element);
            continue;
        }
        for (int i = 0; i < parts; ++i)
            if (RichElement* part = element->GetPart(i)) draw(part);
    }
}

// As in drawing, the parts receive the value in place of the element that holds them.
void RichParagraph::SetAlpha(int alpha) {
    Changed();
    for (RichElement* element : elements_) {
        const int parts = element->GetPartCount();
        if (parts < 1) {
            element->SetAlpha(alpha);
            continue;
        }
        for (int i = 0; i < parts; ++i)
            if (RichElement* part = element->GetPart(i)) part->SetAlpha(alpha);
    }
}

namespace {

// The right and bottom edges do not belong to the item: at x 10 with width 5 it covers 10 to 14,
// so a point on the border between two neighbours hits just one.
bool Contains(const RichElement* item, const HUD_POSITION& point) {
    const HUD_POSITION& p = item->GetPos();
    const HUD_SIZE& s = item->GetSize();
    return point.x >= p.x && point.y >= p.y && point.x < p.x + s.width && point.y < p.y + s.height;
}

} // namespace

// Finds the first element under a point relative to the paragraph. For a hit on a part it returns
// the owning element, notes the part in hitPart_ and makes local relative to that part. Without a
// hit, local is left as it was.
RichElement* RichParagraph::ElementAt(const HUD_POSITION& point, HUD_POSITION& local) {
    for (RichElement* element : elements_) {
        const int parts = element->GetPartCount();
        if (parts < 1) {
            if (Contains(element, point)) {
                local = point - element->GetPos();
                return element;
            }
            continue;
        }
        for (int i = 0; i < parts; ++i) {
            RichElement* part = element->GetPart(i);
            if (part && Contains(part, point)) {
                hitPart_ = i;
                local = point - part->GetPos();
                return element;
            }
        }
    }
    return nullptr;
}

// Has to follow the ElementAt call that found the hit, because hitPart_ says which part was meant.
// The origin moves along with the point: a paragraph at (100, 50) and a part at (30, 0) give the
// element an origin of (130, 50).
CHUDMouseMsg RichParagraph::MessageFor(const CHUDMouseMsg& msg, const RichElement* hit,
                                       const HUD_POSITION& local) const {
    CHUDMouseMsg out = msg;
    out.point = local;
    const RichElement* placed = hit;
    if (hit->GetPartCount() > 0 && hit->GetPart(hitPart_)) placed = hit->GetPart(hitPart_);
    out.origin = msg.origin + placed->GetPos();
    return out;
}

// Passes a message to the element under the mouse and takes over that element's input result. The
// handler works on a translated copy, so the caller's message keeps its own point. Null and a
// result of 0 mean that nothing was hit.
RichElement* RichParagraph::Route(CHUDMouseMsg& msg, Handler handler) {
    inputResult_ = 0;
    HUD_POSITION local;
    RichElement* hit = ElementAt(msg.point, local);
    if (!hit) return nullptr;
    CHUDMouseMsg inner = MessageFor(msg, hit, local);
    (hit->*handler)(inner);
    inputResult_ = hit->GetInputResult();
    return hit;
}

// The plain button handlers from here on differ only in the element method they hand to Route;
// none of them touches the hover state.
void RichParagraph::OnLeftButtonDown(CHUDMouseMsg& msg) {
    Route(msg, &RichElement::OnLeftButtonDown);
}
void RichParagraph::OnLeftButtonUp(CHUDMouseMsg& msg) {
    Route(msg, &RichElement::OnLeftButtonUp);
}
void RichParagraph::OnMButtonDown(CHUDMouseMsg& msg) {
    Route(msg, &RichElement::OnMButtonDown);
}
void RichParagraph::OnMButtonUp(CHUDMouseMsg& msg) {
    Route(msg, &RichElement::OnMButtonUp);
}
void RichParagraph::OnRightButtonDown(CHUDMouseMsg& msg) {
    Route(msg, &RichElement::OnRightButtonDown);
}
void RichParagraph::OnRightButtonUp(CHUDMouseMsg& msg) {
    Route(msg, &RichElement::OnRightButtonUp);
}
void RichParagraph::OnRightButtonDblClk(CHUDMouseMsg& msg) {
    Route(msg, &RichElement::OnRightButtonDblClk);
}

// The document hears of the double click only when no element lies under the mouse. An element
// that was hit keeps it from the document even if it made no use of it.
void RichParagraph::OnLeftButtonDblClk(CHUDMouseMsg& msg) {
    if (Route(msg, &RichElement::OnLeftButtonDblClk)) return;
    if (document_) {
        document_->FireParagraphDoubleClick(this);
        inputResult_ = 1;
    }
}

// Keeps enter and leave calls paired: the old element is left before the new one is entered, and
// the move itself follows. Over empty space the hovered element is left and the result stays 0.
void RichParagraph::OnMouseMove(CHUDMouseMsg& msg) {
    inputResult_ = 0;
    HUD_POSITION local;
    RichElement* hit = ElementAt(msg.point, local);
    if (!hit) {
        if (hovered_) hovered_->OnMouseLeave();
        hovered_ = nullptr;
        return;
    }
    CHUDMouseMsg inner = MessageFor(msg, hit, local);
    // The comparison is between whole elements, so moving from one part of a link straight to
    // another causes neither leave nor enter.
    if (hit != hovered_) {
        if (hovered_) hovered_->OnMouseLeave();
        hovered_ = hit;
        hit->OnMouseEnter(inner);
    }
    hit->OnMouseMove(inner);
    inputResult_ = hit->GetInputResult();
}

// Brings the hover state in line with the entry point but sends no move. If the same element is
// still hovered, or there is none before and after, nothing is called; the input result stays 0
// either way.
void RichParagraph::OnMouseEnter(CHUDMouseMsg& msg) {
    inputResult_ = 0;
    HUD_POSITION local;
    RichElement* hit = ElementAt(msg.point, local);
    if (hit == hovered_) return;
    if (hovered_) hovered_->OnMouseLeave();
    hovered_ = hit;
    if (hit) {
        CHUDMouseMsg inner = MessageFor(msg, hit, local);
        hit->OnMouseEnter(inner);
    }
}

// Forgetting the element makes the next entry announce itself again, even on the same element.
void RichParagraph::OnMouseLeave() {
    if (hovered_) hovered_->OnMouseLeave();
    hovered_ = nullptr;
}
