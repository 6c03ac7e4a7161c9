/*
 * An edit box of one line whose content is a row of elements: characters, chat faces and item
 * links. The box owns them through elements_, and caret and selection indices count elements, not
 * text length. Typed and pasted content enters through InsertElement and deletions go through
 * RemoveRange; both lay out the row, place the caret, collapse the selection and scroll, in this
 * order, because each step reads positions set by the one before. The history stores whole former
 * rows and shows copies of them. Event listeners may delete the box, so code that continues after
 * an event tests a life token first.
 */
#include "game/richtext/HUDRichEditBox.h"

#include <algorithm>

#include <tinyxml.h>

#include "game/common/PooledObjectFactory.h"
#include "game/richtext/RichCharElement.h"
#include "game/richtext/RichChatFaceElement.h"
#include "game/richtext/RichItemLink.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichMarkupValues.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDEditPaint.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDStyleStates.h"
#include "platform/Clipboard.h"
#include "platform/Encoding.h"
#include "platform/VirtualKeys.h"
#include "services/text/TextConversion.h"
#include "services/text/ReadRichMarkup.h"

namespace {

constexpr int kCaretWidth = 2;
constexpr int kSelectionColorIndex = 5;
// A "String" of the pasted markup without text stands for at most this many blanks.
constexpr int kMaxPastedBlanks = 10240;

PooledObjectFactory& Factory() {
    return *PooledObjectFactory_Instance();
}

bool KeyDown(int key) {
    return IsHUDKeyDown(key) != 0;
}

int FontId(const CHUDFontStyle* style) {
    return style ? style->id : kHUDDefaultStyleId;
}

// Equality goes by type and markup, so two separate objects with the same content match.
bool SameElement(const RichElement* a, const RichElement* b) {
    return a->GetTypeId() == b->GetTypeId() && a->GetMarkup() == b->GetMarkup();
}

bool SameLine(const std::vector<RichElement*>& a, const std::vector<RichElement*>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameElement(a[i], b[i])) return false;
    return true;
}

} // namespace

HUDRichEditBox::HUDRichEditBox(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(kTypeId, parent, id, rect) {
    EnableKeyInput(1);
    // The call names its class because a constructor does not reach a derived override. It also
    // gives the caret its height.
    HUDRichEditBox::SetFontStyle(CHUDRes_Instance().GetFontStyle(kHUDDefaultStyleId));
}

HUDRichEditBox::~HUDRichEditBox() {
    if (GetFocus()) { // the cursor and the input method come back with the focus that goes
        CHUDManager_Instance().ShowCursor(true);
        CHUDManager_Instance().EnableIME(false);
    }
    // The input must not keep a pointer to a box that is gone.
    if (CHUDInput_Instance().GetCapture() == this) CHUDInput_Instance().ReleaseCapture(this);
    Clear();
}

// The vector holds plain pointers, so it is emptied right after the deletes and no freed element
// stays reachable.
void HUDRichEditBox::ReleaseAll(std::vector<RichElement*>& elements) {
    for (RichElement* element : elements) PooledObjectFactory::Delete(element);
    elements.clear();
}

// ---- measures -------------------------------------------------------------------------------------

int HUDRichEditBox::ElementWidth(const RichElement* element) {
    if (!element) return 0;
    // An element with parts is as wide as their sum and its own size is not asked: parts of 10, 12
    // and 8 give 30.
    const int parts = element->GetPartCount();
    if (parts <= 0) return element->GetSize().width;
    int width = 0;
    for (int i = 0; i < parts; ++i)
        if (const RichElement* part = element->GetPart(i)) width += part->GetSize().width;
    return width;
}

// Sums what each element reports, so the result can differ from the element count that the caret
// uses.
int HUDRichEditBox::GetLength() const {
    int length = 0;
    for (const RichElement* element : elements_) length += element->GetLength();
    return length;
}

int HUDRichEditBox::CountOfType(int type) const {
    return static_cast<int>(std::count_if(elements_.begin(), elements_.end(),
                                          [type](const RichElement* e) { return e->GetTypeId() == type; }));
}

// Reads only the element before the index. Relayout depends on this to find its start while the
// elements from there on still have old positions.
int HUDRichEditBox::XOfIndex(int index) const {
    // Elements stay where the last layout put them: the end of the one before is the answer.
    index = std::min(index, static_cast<int>(elements_.size()));
    if (index <= 0) return 0;
    const RichElement* before = elements_[static_cast<std::size_t>(index - 1)];
    return before->GetPos().x + ElementWidth(before);
}

int HUDRichEditBox::IndexOfX(int x) const {
    int left = 0;
    const int count = static_cast<int>(elements_.size());
    for (int i = 0; i < count; ++i) {
        const int right = left + ElementWidth(elements_[i]);
        // The nearer edge wins. For an element from 10 to 20, x = 14 gives its own index and x =
        // 16 the next one; the exact middle, 15, stays on the left.
        if (right > x) return (right - x < x - left) ? i + 1 : i;
        left = right;
    }
    // Right of the last element, or in an empty row, the caret goes to the end.
    return count;
}

// Piece (1, 1) of the split background is the text area, relative to the box. Style and size are
// set on each call, so a resized box needs no other update.
HUD_RECT HUDRichEditBox::GetClientArea() {
    background_.SetStyle(splitStyle_);
    background_.SetSize(GetSize());
    return background_.GetPieceRect(1, 1);
}

// Places the elements from the given index on again; those before it must already be in place.
// With widths 8, 20 and 8 and from = 1, the second element goes to 8 and the third to 28.
void HUDRichEditBox::Relayout(int from) {
    MarkDrawChanged();
    from = std::clamp(from, 0, static_cast<int>(elements_.size()));
    int x = XOfIndex(from);
    for (std::size_t index = static_cast<std::size_t>(from); index < elements_.size(); ++index) {
        RichElement* element = elements_[index];
        element->SetPos(HUD_POSITION(x, 0));
        const int parts = element->GetPartCount();
        if (parts <= 0) {
            x += element->GetSize().width;
            continue;
        }
        // Parts get positions in the row, not relative to their element, because Draw hands them
        // the same origin as whole elements.
        for (int i = 0; i < parts; ++i) {
            RichElement* part = element->GetPart(i);
            if (!part) continue;
            part->SetPos(HUD_POSITION(x, 0));
            x += part->GetSize().width;
        }
    }
}

// ---- caret and selection --------------------------------------------------------------------------

void HUDRichEditBox::PlaceCaret(int index) {
    MarkDrawChanged();
    // The index may equal the element count, which is the place after the last one. The caret
    // keeps a copy of the x position, so it has to be placed again after a layout change.
    caretIndex_ = std::clamp(index, 0, static_cast<int>(elements_.size()));
    caret_.SetPos(HUD_POSITION(XOfIndex(caretIndex_), 0));
}

// Equal anchor and end mean that nothing is selected. The point is copied from the caret, so
// PlaceCaret has to run first.
void HUDRichEditBox::Collapse() {
    MarkDrawChanged();
    selAnchor_.index = caretIndex_;
    selAnchor_.point = caret_.GetPos();
    selEnd_ = selAnchor_;
}

// Shifts the row in whole steps until the caret is inside the client width. If the step were 10, a
// caret at 205 in a width of 200 would move the scroll from 0 to -10 and show the caret at 195.
void HUDRichEditBox::UpdateScroll() {
    const int width = GetClientArea().size.width;
    const int caretX = caret_.GetPos().x;
    const HUD_POSITION was = scroll_;
    while (scroll_.x + caretX >= width) scroll_.x -= kScrollStep;
    while (scroll_.x + caretX < 0) scroll_.x += kScrollStep;
    scroll_.y = 0;
    if (!(scroll_ == was)) MarkDrawChanged();
}

// Accepts 1 up to the element count and ignores other values; selection and scroll stay as they
// were.
void HUDRichEditBox::SetCaretIndex(int index) {
    if (index < 1 || index > static_cast<int>(elements_.size())) return;
    PlaceCaret(index);
}

// With shift held the anchor stays and the selection's end follows the caret; without it both
// collapse onto the new place.
void HUDRichEditBox::MoveCaret(int step) {
    const bool shift = KeyDown(platform::VK_SHIFT);
    const int target = caretIndex_ + step;
    // At either end of the row the caret cannot move, but a press without shift still drops the
    // selection.
    if (target < 0 || target > static_cast<int>(elements_.size())) {
        caret_.RestartBlink();
        MarkDrawChanged();
        if (!shift) Collapse();
        return;
    }
    PlaceCaret(target);
    if (shift) {
        selEnd_.index = caretIndex_;
        selEnd_.point = caret_.GetPos();
        MarkDrawChanged();
    } else {
        Collapse();
    }
    UpdateScroll();
}

// ---- content --------------------------------------------------------------------------------------

void HUDRichEditBox::InsertElement(RichElement* element) {
    const int at = std::clamp(caretIndex_, 0, static_cast<int>(elements_.size()));
    // The box owns the element from here on. Positions before the insertion point do not change,
    // so the layout starts there.
    elements_.insert(elements_.begin() + at, element);
    Relayout(at);
    PlaceCaret(at + 1);
    Collapse();
    UpdateScroll();
}

// Elements are freed while their pointers are still in the row, and only then erased. Removing 2
// to 5 from a row of 7 leaves 4 elements with the caret at 2.
void HUDRichEditBox::RemoveRange(int from, int to) {
    const int count = static_cast<int>(elements_.size());
    from = std::clamp(from, 0, count);
    to = std::clamp(to, from, count);
    for (int i = from; i < to; ++i) PooledObjectFactory::Delete(elements_[i]);
    elements_.erase(elements_.begin() + from, elements_.begin() + to);
    Relayout(from);
    PlaceCaret(from);
    Collapse();
    UpdateScroll();
}

// The end lies before the anchor after a drag to the left, hence the minimum and maximum. The
// result tells Backspace and Delete that the key has done its work.
bool HUDRichEditBox::DeleteSelection() {
    const int a = std::min(selAnchor_.index, selEnd_.index);
    const int b = std::max(selAnchor_.index, selEnd_.index);
    if (a == b) return false;
    RemoveRange(a, b);
    return true;
}

void HUDRichEditBox::FireSimple(int eventId) {
    CHUDEventArgs args(this, id_, eventId);
    FireEvent(eventId, args);
}

// Puts the character into the row first and then lets listeners judge it. The selection goes
// before the length test, so the test counts the row without it.
int HUDRichEditBox::InsertChar(std::uint16_t unit) {
    DeleteSelection();
    // A limit of -1 means none. A unit above 256 counts twice: with limit 10 and length 9, the
    // letter a makes 10 and fits, while U+4E00 makes 11 and is refused.
    if (lengthLimit_ != -1 && lengthLimit_ < GetLength() + 1 + (unit > 256 ? 1 : 0)) return 0;
    RichCharElement* element = Factory().NewRichCharElement();
    if (!element) return 0;
    element->Init(static_cast<wchar_t>(unit), fontStyle_, nullptr);
    element->SetColor(textColor_);
    InsertElement(element);

    CHUDCharEventArgs filter(this, id_, HUDEvent::Char);
    filter.character = unit;
    // A listener may delete the box during the event; once the token has expired no member may be
    // touched.
    std::weak_ptr<const char> alive = GetLifeToken();
    FireEvent(HUDEvent::Char, filter);
    if (alive.expired()) return 0;
    if (filter.accept) return 1;
    // A refused character leaves the box again, as in the plain edit boxes.
    const auto it = std::find(elements_.begin(), elements_.end(), element);
    // Searched by pointer, since a listener may have moved the element or already removed it.
    if (it != elements_.end()) {
        const int at = static_cast<int>(it - elements_.begin());
        RemoveRange(at, at + 1);
    }
    return 0;
}

int HUDRichEditBox::InsertChatFace(int faceId) {
    DeleteSelection();
    // Both limits are tested before an element is taken from the factory, so these refusals have
    // nothing to free.
    if (GetChatFaceCount() >= kMaxChatFaces) return 0;
    if (lengthLimit_ != -1 && lengthLimit_ < GetLength() + 1) return 0;
    RichChatFaceElement* element = Factory().NewRichChatFaceElement();
    if (!element) return 0;
    element->Init(faceId, nullptr);
    if (element->GetLength() == 0) { // a face the game data does not know would be an invisible stop
        PooledObjectFactory::Delete(element);
        return 0;
    }
    // The height is fitted before the insertion because the layout reads the element's size.
    element->FitHeight(caret_.GetSize().height);
    InsertElement(element);
    return 1;
}

// Takes over the link: it ends up in the row or is deleted here, so callers must not use it
// afterwards. With a limit of 50 and 45 in use, a link of length 6 makes 51 and is refused.
int HUDRichEditBox::AddLink(RichItemLink* link) {
    if (!link->IsValid() || (lengthLimit_ != -1 && lengthLimit_ < GetLength() + link->GetLength())) {
        PooledObjectFactory::Delete(link);
        return 0;
    }
    InsertElement(link);
    return 1;
}

int HUDRichEditBox::InsertItem(SlotObject* object) {
    // The selection goes first, so that links inside it no longer count against the maximum. The
    // other two link inserters follow the same path and differ only in how they fill the link.
    DeleteSelection();
    if (GetItemLinkCount() >= kMaxItemLinks) return 0;
    RichItemLink* link = Factory().NewRichItemLink();
    if (!link) return 0;
    link->InitFromSlotObject(object, fontStyle_, nullptr);
    return AddLink(link);
}

int HUDRichEditBox::InsertGoodsLink(int kind, const void* record) {
    DeleteSelection();
    if (GetItemLinkCount() >= kMaxItemLinks) return 0;
    RichItemLink* link = Factory().NewRichItemLink();
    if (!link) return 0;
    link->InitFromRecord(kind, record, fontStyle_, nullptr);
    return AddLink(link);
}

// PasteMarkup comes in here for its Item elements; data that makes no valid link is dropped by
// AddLink.
int HUDRichEditBox::InsertItemData(int kind, const std::string& data) {
    DeleteSelection();
    if (GetItemLinkCount() >= kMaxItemLinks) return 0;
    RichItemLink* link = Factory().NewRichItemLink();
    if (!link) return 0;
    link->InitFromData(kind, data, fontStyle_, nullptr);
    return AddLink(link);
}

// Replaces the row directly, without Char events or the length limit. When no element can be had,
// the text up to that point stays.
void HUDRichEditBox::SetText(const std::wstring& text) {
    ReleaseAll(elements_);
    for (wchar_t unit : text) {
        RichCharElement* element = Factory().NewRichCharElement();
        if (!element) break;
        element->Init(unit, fontStyle_, nullptr);
        element->SetColor(textColor_);
        elements_.push_back(element);
    }
    Relayout();
    PlaceCaret(static_cast<int>(elements_.size()));
    Collapse();
    UpdateScroll();
}

// Recolours the characters and is remembered for later ones; faces and links are left alone.
void HUDRichEditBox::SetTextColor(std::uint32_t color) {
    MarkDrawChanged();
    textColor_ = color;
    for (RichElement* element : elements_)
        if (element->GetTypeId() == RichElement::kChar) static_cast<RichCharElement*>(element)->SetColor(color);
}

// The range excludes its end and is cut to the row, so indices outside it are harmless.
void HUDRichEditBox::PlainOf(int from, int to, std::wstring& out) const {
    out.clear();
    for (int i = std::max(from, 0); i < to && i < static_cast<int>(elements_.size()); ++i) out += elements_[i]->GetText();
}

void HUDRichEditBox::GetPlainText(std::wstring& out) const {
    PlainOf(0, static_cast<int>(elements_.size()), out);
}

// Neighbouring characters are gathered into one String, and other elements write their own markup
// between the runs: a, b, a face and c give a String with ab, the face and a String with c.
void HUDRichEditBox::MarkupOf(int from, int to, std::string& out) const {
    out = RichMarkup_Open(3);
    std::wstring run;
    const auto flush = [&] {
        if (run.empty()) return;
        // Escaped while the run is still wide text, before it becomes UTF-8.
        XmlEscape(run);
        std::string utf8;
        WideToString(run, utf8, true);
        std::string piece;
        RichMarkup_String(piece, 0, utf8, textColor_, FontId(fontStyle_));
        out += piece;
        run.clear();
    };
    for (int i = std::max(from, 0); i < to && i < static_cast<int>(elements_.size()); ++i) {
        const RichElement* element = elements_[i];
        if (element->GetTypeId() == RichElement::kChar) {
            run += element->GetText();
            continue;
        }
        flush();
        out += element->GetMarkup();
    }
    // The last run has no other element behind it to write it out.
    flush();
    out += RichMarkup_Close(3);
}

int HUDRichEditBox::GetMarkup(std::string& out) const {
    // An empty row returns 0 and leaves the caller's string as it was.
    if (elements_.empty()) return 0;
    MarkupOf(0, static_cast<int>(elements_.size()), out);
    return 1;
}

int HUDRichEditBox::StartsWithAt() const {
    return !elements_.empty() && elements_.front()->GetTypeId() == RichElement::kChar &&
                   elements_.front()->GetText() == L"@"
               ? 1
               : 0;
}

// A selection is removed in place of the character before the caret, not in addition to it.
// HandleChar reports a change only when this returns 1.
int HUDRichEditBox::Backspace() {
    if (DeleteSelection()) return 1;
    if (caretIndex_ <= 0) {
        caret_.RestartBlink();
        MarkDrawChanged();
        return 0;
    }
    RemoveRange(caretIndex_ - 1, caretIndex_);
    return 1;
}

int HUDRichEditBox::Delete() {
    if (DeleteSelection()) return 1;
    if (caretIndex_ >= static_cast<int>(elements_.size())) {
        caret_.RestartBlink();
        MarkDrawChanged();
        return 0;
    }
    // The caret stays at its index, because the element to its right is the one that goes.
    RemoveRange(caretIndex_, caretIndex_ + 1);
    return 1;
}

// Frees the history as well as the row. The destructor relies on this, since the vectors hold
// plain pointers and would not delete the elements themselves.
void HUDRichEditBox::Clear() {
    for (auto& entry : history_) ReleaseAll(entry);
    history_.clear();
    historyPos_ = -1;
    ReleaseAll(elements_);
    PlaceCaret(0);
    Collapse();
    scroll_ = HUD_POSITION();
    MarkDrawChanged();
}

// ---- clipboard ------------------------------------------------------------------------------------

int HUDRichEditBox::CopyToClipboard() {
    const int a = std::min(selAnchor_.index, selEnd_.index);
    const int b = std::max(selAnchor_.index, selEnd_.index);
    if (a == b) return 0;
    platform::Clipboard& clipboard = platform::Clipboard::Instance();
    // Two formats are offered: plain text for other programs, and markup that lets faces and links
    // survive a paste into a box like this one.
    const unsigned format = clipboard.RegisterFormat(kClipboardFormat);
    std::wstring text;
    PlainOf(a, b, text);
    std::string markup;
    MarkupOf(a, b, markup);
    // Emptied once, before both SetData calls, so that the two formats stand side by side.
    clipboard.Empty();
    std::string units = platform::WideToUtf16LeBytes(text);
    // The text ends with one zero UTF-16 unit, hence two bytes; the markup below gets a single
    // zero byte.
    units.append(2, '\0');
    clipboard.SetData(platform::kClipboardUnicodeText, units);
    markup.push_back('\0');
    clipboard.SetData(format, markup);
    return 1;
}

// Without a selection the copy returns 0 and nothing happens. The event comes last, so listeners
// see the shortened row.
int HUDRichEditBox::Cut() {
    if (!CopyToClipboard()) return 0;
    DeleteSelection();
    FireSimple(HUDEvent::TextChanged);
    return 1;
}

void HUDRichEditBox::PasteFromClipboard() {
    platform::Clipboard& clipboard = platform::Clipboard::Instance();
    const unsigned format = clipboard.RegisterFormat(kClipboardFormat);
    std::string block;
    // Markup wins when it is there, and the plain text is then not tried, even if the markup turns
    // out empty.
    if (clipboard.GetData(format, block)) {
        // The markup ends at the block's end or its first NUL, whichever comes first.
        block.resize(std::min(block.size(), block.find('\0')));
        if (!block.empty()) PasteMarkup(block);
        return;
    }
    if (!clipboard.GetData(platform::kClipboardUnicodeText, block)) return;
    std::wstring units;
    // Units are read low byte first, so the bytes 0x41 0x00 give A. An odd last byte is dropped.
    for (std::size_t i = 0; i + 1 < block.size(); i += 2) {
        const wchar_t unit = static_cast<wchar_t>(static_cast<std::uint8_t>(block[i]) |
                                                  (static_cast<std::uint8_t>(block[i + 1]) << 8));
        if (unit == 0) break;
        units.push_back(unit);
    }
    PasteText(units);
}

// Each unit goes the way of a typed character, with the same limit, filter and events. The first
// line break ends the paste, since the box has one line and a carriage return would fire Enter.
void HUDRichEditBox::PasteText(const std::wstring& text) {
    std::weak_ptr<const char> alive = GetLifeToken();
    for (wchar_t unit : text) {
        if (unit == 13 || unit == 10) break;
        HandleChar(static_cast<std::uint16_t>(unit));
        if (alive.expired()) return;
    }
}

// Reads only the first Paragraph below a Content root; a parse error or another root inserts
// nothing.
void HUDRichEditBox::PasteMarkup(const std::string& markup) {
    TiXmlDocument document;
    ReadRichMarkup(document, markup);
    if (document.Error()) return;
    const TiXmlElement* root = document.RootElement();
    if (!root || std::string(root->Value()) != "Content") return;
    const TiXmlElement* paragraph = root->FirstChildElement("Paragraph");
    if (!paragraph) return;
    std::weak_ptr<const char> alive = GetLifeToken();
    for (const TiXmlElement* e = paragraph->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string name = e->Value();
        if (name == "String") {
            std::wstring text = RichMarkupValues::Content(e);
            // A String may give its blanks as a number: blankchar 3 without text pastes three
            // spaces.
            if (text.empty()) {
                const int blanks = std::min(RichMarkupValues::Lenient(e, "blankchar", 0), kMaxPastedBlanks);
                if (blanks > 0) text.assign(static_cast<std::size_t>(blanks), L' ');
            }
            for (wchar_t unit : text) {
                if (static_cast<std::uint32_t>(unit) > 0xFFFF) continue; // beyond one UTF-16 unit
                const int inserted = InsertChar(static_cast<std::uint16_t>(unit));
                // InsertChar also returns 0 when the box was deleted, so the token is tested
                // before the loop goes on to touch the box.
                if (alive.expired()) return;
                // A refused character ends only this String; the elements after it are still
                // tried.
                if (!inserted) break;
            }
        } else if (name == "Item") {
            const int kind = RichMarkupValues::Lenient(e, "type", 0);
            const char* data = RichMarkupValues::Text(e, "data");
            if (kind > 0 && data) InsertItemData(kind, data);
        } else if (name == "ChatFace") {
            // The attribute has to be present, as the fallback would otherwise turn a missing id
            // into face 0.
            if (RichMarkupValues::Text(e, "id")) InsertChatFace(RichMarkupValues::Lenient(e, "id", 0));
        }
        // "Sprite", "Image", "Link", "Timer" and other names are skipped.
    }
}

// ---- history --------------------------------------------------------------------------------------

RichElement* HUDRichEditBox::CopyElement(const RichElement* element) const {
    switch (element->GetTypeId()) {
        case RichElement::kChar: {
            RichCharElement* copy = Factory().NewRichCharElement();
            const std::wstring text = element->GetText();
            // The copy takes the box's current font. Its colour is not set here; MoveHistory does
            // that for the whole row at the end.
            if (copy) copy->Init(text.empty() ? L' ' : text[0], fontStyle_, nullptr);
            return copy;
        }
        case RichElement::kItem: {
            RichItemLink* copy = Factory().NewRichItemLink();
            // A link that cannot be copied is deleted here, so the caller gets either a complete
            // copy or null.
            if (copy && !copy->InitCopy(*static_cast<const RichItemLink*>(element))) {
                PooledObjectFactory::Delete(copy);
                return nullptr;
            }
            return copy;
        }
        case RichElement::kChatFace: {
            RichChatFaceElement* copy = Factory().NewRichChatFaceElement();
            if (copy) {
                copy->Init(static_cast<const RichChatFaceElement*>(element)->GetFaceId(), nullptr);
                copy->FitHeight(caret_.GetSize().height);
            }
            return copy;
        }
        // Other kinds have no copy, and MoveHistory leaves them out of the row.
        default:
            return nullptr;
    }
}

// Moves the row into the history as the newest entry and leaves the box empty. A line that is
// already stored moves to the end and is not doubled: with A, B and C stored, pushing A gives B,
// C, A.
void HUDRichEditBox::PushHistory() {
    auto found = std::find_if(history_.begin(), history_.end(),
                              [this](const std::vector<RichElement*>& entry) { return SameLine(entry, elements_); });
    if (found == history_.end()) {
        if (static_cast<int>(history_.size()) >= kHistoryCapacity) {
            // The front is the oldest entry. Its elements are deleted before the vector is erased,
            // since erasing frees only the pointers.
            ReleaseAll(history_.front());
            history_.erase(history_.begin());
        }
        history_.push_back(std::move(elements_));
        // The elements now belong to the history; clearing puts the moved-from vector into a
        // definite empty state.
        elements_.clear();
    } else {
        std::vector<RichElement*> entry = std::move(*found);
        history_.erase(found);
        history_.push_back(std::move(entry));
        ReleaseAll(elements_);
    }
    historyPos_ = -1;
    Relayout();
    PlaceCaret(static_cast<int>(elements_.size()));
    Collapse();
    UpdateScroll();
}

// Steps through the stored rows and frees the current one. With three entries, going older runs
// from -1 to 2, 1, 0 and back to -1, where the row is empty; going newer runs 0, 1, 2, -1.
void HUDRichEditBox::MoveHistory(bool older) {
    const int count = static_cast<int>(history_.size());
    if (count == 0) return;
    // Positions 0..count-1 run oldest to newest; -1 is the head, between the newest and the oldest.
    if (older)
        historyPos_ = historyPos_ == -1 ? count - 1 : historyPos_ - 1;
    else
        historyPos_ = historyPos_ == -1 ? 0 : (historyPos_ + 1 < count ? historyPos_ + 1 : -1);
    ReleaseAll(elements_);
    if (historyPos_ >= 0) {
        // The row gets copies, so editing or deleting in it cannot change the stored entry.
        for (const RichElement* element : history_[historyPos_])
            if (RichElement* copy = CopyElement(element)) elements_.push_back(copy);
    }
    Relayout();
    PlaceCaret(static_cast<int>(elements_.size()));
    Collapse();
    UpdateScroll();
    // Gives the copied characters their colour, which CopyElement leaves unset.
    SetTextColor(textColor_);
}

// ---- input ----------------------------------------------------------------------------------------

void HUDRichEditBox::HandleChar(std::uint16_t code) {
    std::weak_ptr<const char> alive = GetLifeToken();
    switch (code) {
        // Backspace arrives as a character and is handled here, while the Delete key comes through
        // OnKeyDown.
        case platform::VK_BACK:
            if (Backspace()) FireSimple(HUDEvent::TextChanged);
            return;
        case platform::VK_RETURN:
            FireSimple(HUDEvent::Enter);
            return;
        // Escape also has a character code and must not become an element of the row.
        case platform::VK_ESCAPE:
            return;
        default:
            if (InsertChar(code) && !alive.expired()) FireSimple(HUDEvent::TextChanged);
            return;
    }
}

void HUDRichEditBox::OnChar(CHUDKeyMsg& msg) {
    CHUDWindow::OnChar(msg);
    HandleChar(msg.character);
}

void HUDRichEditBox::OnKeyDown(CHUDKeyMsg& msg) {
    CHUDWindow::OnKeyDown(msg);
    switch (msg.virtualKey) {
        case platform::VK_END:
        case platform::VK_HOME:
            // Home and End drop the selection whether or not shift is held.
            PlaceCaret(msg.virtualKey == platform::VK_END ? static_cast<int>(elements_.size()) : 0);
            Collapse();
            UpdateScroll();
            return;
        case platform::VK_LEFT:
            MoveCaret(-1);
            return;
        case platform::VK_RIGHT:
            MoveCaret(1);
            return;
        case platform::VK_UP:
            MoveHistory(true);
            return;
        case platform::VK_DOWN:
            MoveHistory(false);
            return;
        case platform::VK_DELETE:
            if (Delete()) FireSimple(HUDEvent::TextChanged);
            return;
        default:
            break;
    }
    // The letters below are virtual keys, so they match in either case, but they act only while
    // control is held.
    if (!KeyDown(platform::VK_CONTROL)) return;
    if (msg.virtualKey == 'C')
        CopyToClipboard();
    else if (msg.virtualKey == 'V')
        PasteFromClipboard();
    else if (msg.virtualKey == 'X')
        Cut();
}

// Focus swaps the manager's cursor for the box's caret and turns the input method on; losing it
// reverses all three.
void HUDRichEditBox::SetFocus(int flag) {
    CHUDWindow::SetFocus(flag);
    MarkDrawChanged();
    CHUDManager& manager = CHUDManager_Instance();
    manager.ShowCursor(!flag);
    caret_.Show(flag ? 1 : 0);
    manager.EnableIME(flag != 0);
}

void HUDRichEditBox::SetFontStyle(const CHUDFontStyle* style) {
    CHUDWindow::SetFontStyle(style);
    MarkDrawChanged();
    caret_.SetColor(0xFFFFFFFF);
    // The caret takes the font's line spacing as its height, which also sets the height of chat
    // faces and of the selection bar. Without a font it is 0.
    caret_.SetSize(HUD_SIZE(kCaretWidth, style && style->font ? style->font->GetLineSpacing() : 0));
}

void HUDRichEditBox::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDown(msg);
    // The capture keeps the drag coming when the mouse leaves the box. It is taken even for a
    // press outside the text area, and releasing the button gives it back.
    CHUDInput_Instance().SetCapture(this);
    const HUD_RECT area = GetClientArea();
    if (!area.Contains(msg.point)) return;
    // Turns the mouse position into a position in the row: point 50, an area starting at 4 and
    // scroll -30 give 50 + 30 - 4 = 76.
    PlaceCaret(IndexOfX(msg.point.x - scroll_.x - area.pos.x));
    Collapse();
    UpdateScroll();
}

void HUDRichEditBox::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseMove(msg);
    if (!IsLeftButtonPressed()) return;
    const HUD_RECT area = GetClientArea();
    PlaceCaret(IndexOfX(msg.point.x - scroll_.x - area.pos.x));
    // Only the end follows the drag; the anchor stays where the press put it, so the end may come
    // to lie before it.
    selEnd_.index = caretIndex_;
    selEnd_.point = caret_.GetPos();
    MarkDrawChanged();
    UpdateScroll();
}

void HUDRichEditBox::OnLeftButtonUp(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonUp(msg);
    // The caret returns to the selection's end, clamped in case the row has become shorter since
    // that was set.
    caretIndex_ = std::clamp(selEnd_.index, 0, static_cast<int>(elements_.size()));
    caret_.SetPos(selEnd_.point);
    MarkDrawChanged();
    CHUDInput_Instance().ReleaseCapture(this);
}

void HUDRichEditBox::OnLeftButtonDblClk(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDblClk(msg);
    if (elements_.empty()) return;
    // A double click starts the selection from a default anchor and extends it past the last
    // element, where the caret goes too.
    selAnchor_ = SelectionEnd();
    MarkDrawChanged();
    PlaceCaret(static_cast<int>(elements_.size()));
    selEnd_.index = caretIndex_;
    selEnd_.point = caret_.GetPos();
    UpdateScroll();
}

// ---- drawing --------------------------------------------------------------------------------------

void HUDRichEditBox::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const bool disabled = context.drawState == kHUDStateDisable || !enabled_;
    const int state = CHUDEditPaint::StateOf(disabled, GetFocus() != 0, IsHovered());
    // Must come before the background is drawn, because it also gives the background its style and
    // size.
    HUD_RECT area = GetClientArea();
    background_.SetState(state);
    const HUD_POSITION at = context.origin + rect_.pos;
    background_.Draw(at, context.clip);
    // The scroll moves the text origin but not the area, so the row slides beneath a fixed window.
    const HUD_POSITION textOrigin = at + area.pos + scroll_;
    area.pos += at;
    if (!CHUDRenderer::ClipRect(area, context.clip)) return;

    // Painted before the elements so that it lies under them, and only while the box has focus and
    // is enabled.
    if (GetFocus() && !disabled && selAnchor_.index != selEnd_.index)
        CHUDEditPaint::FillSelection(textOrigin, selAnchor_.point.x, selEnd_.point.x, caret_.GetSize().height, area,
                                     colorStyle_ ? colorStyle_->colors[0][kSelectionColorIndex] : 0xFF3366CC);
    for (RichElement* element : elements_) {
        const int parts = element->GetPartCount();
        if (parts <= 0) {
            element->Draw(textOrigin, area);
            continue;
        }
        for (int i = 0; i < parts; ++i)
            if (RichElement* part = element->GetPart(i)) part->Draw(textOrigin, area);
    }
    if (!disabled) {
        // The caret blinks by the clock: the turn it takes in this draw shows in the next walk of the box.
        const bool blink = caret_.IsBlinkOn();
        caret_.Draw(textOrigin, area);
        if (caret_.IsBlinkOn() != blink) MarkDrawChanged();
    }
}
