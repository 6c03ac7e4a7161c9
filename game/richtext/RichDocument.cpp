/*
 * Stacks rich text paragraphs in a window and handles their layout, drawing and mouse input.
 * Markup is parsed into paragraphs from NewParagraph, which Added puts at the end of the list;
 * beyond the maximum the oldest leaves and can become the spare for the next one. The document
 * owns both the list and the spare. Paragraph positions are not stored: drawing and lookups by
 * place walk from the top, summing heights. Where text is added or laid out again, ApplyCornerRoom
 * runs before UpdateContentSize. Mouse messages reach the paragraph under the point in that
 * paragraph's own coordinates.
 */
#include "game/richtext/RichDocument.h"

#include <algorithm>
#include <cstring>

#include <tinyxml.h>

#include "game/richtext/GuiIntPairEvent.h"
#include "game/richtext/RichParagraph.h"
#include "hudlib/HUDDrawUnit.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "services/text/ReadRichMarkup.h"

RichDocument::RichDocument(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(kTypeId, parent, id, rect) {}

RichDocument::~RichDocument() {
    delete spare_;
    hovered_ = nullptr;
    for (RichParagraph* paragraph : paragraphs_) delete paragraph;
    paragraphs_.clear();
}

int RichDocument::AppendMarkup(const std::string& markup) {
    TiXmlDocument document;
    ReadRichMarkup(document, markup);
    return AppendDocument(document);
}

int RichDocument::AppendDocument(const TiXmlDocument& document) {
    if (document.Error()) return 0;
    const TiXmlElement* content = document.FirstChildElement("Content");
    if (!content) return 0;
    for (const TiXmlElement* child = content->FirstChildElement("Paragraph"); child;
         child = child->NextSiblingElement("Paragraph")) {
        RichParagraph* paragraph = NewParagraph();
        // A paragraph that can't be parsed is dropped alone; those after it are still read, and
        // the result stays 1.
        if (!paragraph->Parse(child)) {
            delete paragraph;
            continue;
        }
        Added(paragraph);
    }
    // The corner room comes first because it can change how lines wrap, and so the heights that
    // the content size adds up.
    ApplyCornerRoom();
    UpdateContentSize();
    return 1;
}

RichParagraph* RichDocument::AppendLine(const TiXmlDocument& document, const RichParagraph* same) {
    if (document.Error()) return nullptr;
    const TiXmlElement* content = document.FirstChildElement("Content");
    const TiXmlElement* line = content ? content->FirstChildElement("Paragraph") : nullptr;
    // Anything but exactly one paragraph goes the general way, and the caller gets null even if
    // paragraphs were added.
    if (!line || line->NextSiblingElement("Paragraph")) {
        AppendDocument(document);
        return nullptr;
    }
    RichParagraph* paragraph = NewParagraph();
    // A paragraph of this document is never copied from, since it could be the very spare that
    // NewParagraph just returned. Without a usable source, or when the copy fails, the markup is
    // parsed.
    if (!(same && same->GetDocument() != this && paragraph->CopyFrom(*same)) && !paragraph->Parse(line)) {
        delete paragraph;
        ApplyCornerRoom();
        UpdateContentSize();
        return nullptr;
    }
    Added(paragraph);
    ApplyCornerRoom();
    UpdateContentSize();
    // Kept unless the document keeps no paragraph at all.
    return !paragraphs_.empty() && paragraphs_.back() == paragraph ? paragraph : nullptr;
}

void RichDocument::HoldsLiveElements() {
    // The flag belongs on the topmost window, so the parents are climbed to the end; a document
    // without a parent has nothing to mark.
    CHUDWindow* root = GetParent();
    if (!root) return;
    while (root->GetParent()) root = root->GetParent();
    root->GetDrawUnit().drawsGameWork = true;
}

RichParagraph* RichDocument::NewParagraph() {
    // The spare leaves spare_ here, so the caller owns the result and must add or delete it. The
    // width is set even on a spare, because SetSize reaches only the paragraphs in the list.
    RichParagraph* paragraph = spare_ ? spare_ : new RichParagraph(this);
    spare_ = nullptr;
    paragraph->SetWidth(rect_.size.width);
    return paragraph;
}

void RichDocument::Added(RichParagraph* paragraph) {
    if (!paragraph->ShowsOnlyWhatItMarks()) HoldsLiveElements();
    paragraphs_.push_back(paragraph);
    MarkDrawChanged();
    // Dropping one is enough: SetMaxParagraphs trims the list to the maximum, so a single addition
    // can exceed it by one at most.
    if (paragraphs_.size() > maxParagraphs_) DropOldest(1);
}

void RichDocument::DropOldest(std::size_t count) {
    count = std::min(count, paragraphs_.size());
    if (count > 0) MarkDrawChanged();
    for (std::size_t i = 0; i < count; ++i) {
        // The hovered paragraph must be forgotten before it is reset or deleted, or the next mouse
        // move would call OnMouseLeave on it.
        if (paragraphs_[i] == hovered_) hovered_ = nullptr;
        // Only one paragraph is kept for reuse. Dropping three with no spare held resets and keeps
        // the first and deletes the other two; with a spare held, all three are deleted.
        if (spare_) {
            delete paragraphs_[i];
            continue;
        }
        spare_ = paragraphs_[i];
        spare_->Reset();
    }
    // Erased after the loop in one go, as the loop's indexes count from the old front of the list.
    paragraphs_.erase(paragraphs_.begin(), paragraphs_.begin() + static_cast<std::ptrdiff_t>(count));
}

void RichDocument::SetMaxParagraphs(std::uint32_t maximum) {
    maxParagraphs_ = maximum;
    if (!paragraphs_.empty() && paragraphs_.size() > maximum) {
        DropOldest(paragraphs_.size() - maximum);
        ApplyCornerRoom();
    }
}

void RichDocument::Clear() {
    if (!paragraphs_.empty()) MarkDrawChanged();
    // The spare is not touched, so the next paragraph read can still reuse it.
    hovered_ = nullptr;
    for (RichParagraph* paragraph : paragraphs_) delete paragraph;
    paragraphs_.clear();
    SetClientOffset(HUD_POSITION(0, 0));
}

void RichDocument::Relayout() {
    MarkDrawChanged();
    for (RichParagraph* paragraph : paragraphs_) paragraph->Layout();
    ApplyCornerRoom();
    UpdateContentSize();
}

void RichDocument::SetCornerRoom(const HUD_SIZE& room) {
    if (room.width != cornerRoom_.width || room.height != cornerRoom_.height) MarkDrawChanged();
    cornerRoom_ = room;
    ApplyCornerRoom();
    UpdateContentSize();
}

void RichDocument::ApplyCornerRoom() {
    // Documents that never had a room (chat logs and most others) skip the walk.
    const bool room = cornerRoom_.width > 0 && cornerRoom_.height > 0;
    // When a room is taken away, roomGiven_ is still true from the last walk, so one more walk
    // hands out zeros and the lines get their full width back.
    if (!room && !roomGiven_) return;
    roomGiven_ = room;
    int top = 0;
    for (RichParagraph* paragraph : paragraphs_) {
        // A room 40 high over paragraphs of 16 gives them 40, 24, 8 and then -8, so a value of
        // zero or less means the paragraph lies below the corner.
        paragraph->SetCornerRoom(room ? cornerRoom_.height - top : 0, room ? cornerRoom_.width : 0);
        // The height is read only after the room is given, because wrapping short of the corner
        // can make the paragraph taller.
        top += paragraph->GetSize().height;
    }
}

void RichDocument::SetSize(const HUD_SIZE& size) {
    CHUDWindow::SetSize(size);
    for (RichParagraph* paragraph : paragraphs_) paragraph->SetWidth(size.width);
    ApplyCornerRoom();
    UpdateContentSize();
}

void RichDocument::UpdateContentSize() {
    contentSize_ = HUD_SIZE();
    for (const RichParagraph* paragraph : paragraphs_) {
        contentSize_.width = std::max(contentSize_.width, paragraph->GetSize().width);
        contentSize_.height += paragraph->GetSize().height;
    }
}

// Works out the widest line and total height for another width, leaving contentSize_ as it is.
HUD_SIZE RichDocument::MeasureAtWidth(int width) const {
    HUD_SIZE total;
    for (const RichParagraph* paragraph : paragraphs_) {
        const HUD_SIZE s = paragraph->Measure(width);
        total.width = std::max(total.width, s.width);
        total.height += s.height;
    }
    return total;
}

RichElement* RichDocument::FindElement(Predicate predicate, void* user) const {
    if (!predicate) return nullptr;
    for (const RichParagraph* paragraph : paragraphs_)
        for (RichElement* element : paragraph->GetElements())
            if (predicate(element, user)) return element;
    return nullptr;
}

HUD_POSITION RichDocument::GetElementPos(const RichElement* element) const {
    HUD_POSITION pos = rect_.pos + clientOffset_;
    for (const RichParagraph* paragraph : paragraphs_) {
        const auto& elements = paragraph->GetElements();
        // Only a paragraph's direct elements are compared, not the parts of a composite. An
        // element that isn't found yields the position just below the last paragraph.
        if (std::find(elements.begin(), elements.end(), element) != elements.end()) return pos + element->GetPos();
        pos.y += paragraph->GetSize().height;
    }
    return pos;
}

HUD_RECT RichDocument::GetParagraphScreenRect(const RichParagraph* paragraph) const {
    HUD_POSITION pos = GetScreenPos() + clientOffset_;
    for (const RichParagraph* p : paragraphs_) {
        if (p == paragraph) return HUD_RECT(pos.x, pos.y, p->GetSize().width, p->GetSize().height);
        pos.y += p->GetSize().height;
    }
    return HUD_RECT();
}

void RichDocument::SetAlpha(int alpha) {
    MarkDrawChanged();
    for (RichParagraph* paragraph : paragraphs_) paragraph->SetAlpha(alpha);
}

RichParagraph* RichDocument::ParagraphAt(const HUD_POSITION& point, HUD_POSITION& local) const {
    const HUD_POSITION p = point - clientOffset_;
    int top = 0;
    for (RichParagraph* paragraph : paragraphs_) {
        const HUD_SIZE& s = paragraph->GetSize();
        // Both edges count as inside, so on a shared edge the upper paragraph wins. With an offset
        // of -20 and paragraphs 40 high, a point at y 30 becomes 50, which is the second paragraph
        // at local y 10.
        if (p.x >= 0 && p.x <= s.width && p.y >= top && p.y <= top + s.height) {
            local = HUD_POSITION(p.x, p.y - top);
            return paragraph;
        }
        top += s.height;
    }
    return nullptr;
}

void RichDocument::FireParagraphDoubleClick(RichParagraph* paragraph) {
    GuiIntPairEvent args(GetID(), kEventParagraphDoubleClick);
    const auto at = std::find(paragraphs_.begin(), paragraphs_.end(), paragraph);
    // The index is the place in the list now, so it shifts when older paragraphs are dropped; -1
    // stands for a paragraph not in the list.
    args.SetPair(0, at == paragraphs_.end() ? -1 : static_cast<std::int32_t>(at - paragraphs_.begin()));
    FireEvent(kEventParagraphDoubleClick, args);
}

void RichDocument::Route(CHUDMouseMsg& msg, ParagraphHandler handler, int code) {
    inputResult_ = 0;
    HUD_POSITION local;
    RichParagraph* paragraph = ParagraphAt(msg.point, local);
    if (!paragraph) return;
    CHUDMouseMsg inner = msg;
    inner.point = local;
    // The origin moves by what the point loses, so their sum stays the same screen position:
    // origin 100 and point 30 with local 10 give origin 120, and 120 + 10 is still 130.
    inner.origin = msg.origin + (msg.point - local);
    inner.code = code;
    (paragraph->*handler)(inner);
    inputResult_ = paragraph->GetInputResult();
}

void RichDocument::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDown(msg);
    Route(msg, &RichParagraph::OnLeftButtonDown, CHUDMouseMsg::kLeftDown);
}
void RichDocument::OnLeftButtonUp(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonUp(msg);
    Route(msg, &RichParagraph::OnLeftButtonUp, CHUDMouseMsg::kLeftUp);
}
void RichDocument::OnMButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnMButtonDown(msg);
    Route(msg, &RichParagraph::OnMButtonDown, CHUDMouseMsg::kMiddleDown);
}
void RichDocument::OnMButtonUp(CHUDMouseMsg& msg) {
    CHUDWindow::OnMButtonUp(msg);
    Route(msg, &RichParagraph::OnMButtonUp, CHUDMouseMsg::kMiddleUp);
}
void RichDocument::OnRightButtonDown(CHUDMouseMsg& msg) {
    CHUDWindow::OnRightButtonDown(msg);
    Route(msg, &RichParagraph::OnRightButtonDown, CHUDMouseMsg::kRightDown);
}
void RichDocument::OnRightButtonUp(CHUDMouseMsg& msg) {
    CHUDWindow::OnRightButtonUp(msg);
    Route(msg, &RichParagraph::OnRightButtonUp, CHUDMouseMsg::kRightUp);
}
void RichDocument::OnLeftButtonDblClk(CHUDMouseMsg& msg) {
    CHUDWindow::OnLeftButtonDblClk(msg);
    Route(msg, &RichParagraph::OnLeftButtonDblClk, CHUDMouseMsg::kLeftDblClk);
}
void RichDocument::OnRightButtonDblClk(CHUDMouseMsg& msg) {
    CHUDWindow::OnRightButtonDblClk(msg);
    Route(msg, &RichParagraph::OnRightButtonDblClk, CHUDMouseMsg::kRightDblClk);
}

void RichDocument::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseMove(msg);
    inputResult_ = 0;
    HUD_POSITION local;
    RichParagraph* paragraph = ParagraphAt(msg.point, local);
    if (!paragraph) {
        if (hovered_) hovered_->OnMouseLeave();
        hovered_ = nullptr;
        return;
    }
    CHUDMouseMsg inner = msg;
    inner.point = local;
    inner.origin = msg.origin + (msg.point - local);
    // The old paragraph is left before the new one is entered, and the new one gets its enter
    // before its first move.
    if (paragraph != hovered_) {
        if (hovered_) hovered_->OnMouseLeave();
        hovered_ = paragraph;
        paragraph->OnMouseEnter(inner);
    }
    paragraph->OnMouseMove(inner);
    inputResult_ = paragraph->GetInputResult();
}

void RichDocument::OnMouseEnter(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseEnter(msg);
    inputResult_ = 0;
    HUD_POSITION local;
    RichParagraph* paragraph = ParagraphAt(msg.point, local);
    // A paragraph already hovered isn't entered twice, and a later move over the one entered here
    // finds it in hovered_.
    if (paragraph == hovered_) return;
    if (hovered_) hovered_->OnMouseLeave();
    hovered_ = paragraph;
    if (paragraph) {
        CHUDMouseMsg inner = msg;
        inner.point = local;
        inner.origin = msg.origin + (msg.point - local);
        paragraph->OnMouseEnter(inner);
    }
}

void RichDocument::OnMouseLeave() {
    CHUDWindow::OnMouseLeave();
    if (hovered_) hovered_->OnMouseLeave();
    hovered_ = nullptr;
}

bool RichDocument::HitTest(const HUD_POSITION& point) {
    // With no types listed the whole window takes the point. Once one is listed, empty space and
    // elements of the listed types fail the test, and only other elements still catch the mouse.
    if (clickThrough_.empty()) return CHUDWindow::HitTest(point);
    if (!CHUDWindow::HitTest(point)) return false;
    HUD_POSITION inParagraph;
    RichParagraph* paragraph = ParagraphAt(point - rect_.pos, inParagraph);
    if (!paragraph) return false;
    HUD_POSITION local;
    RichElement* element = paragraph->ElementAt(inParagraph, local);
    if (!element) return false;
    return std::find(clickThrough_.begin(), clickThrough_.end(), element->GetTypeId()) == clickThrough_.end();
}

void RichDocument::Draw(const CHUDDrawContext& context) {
    if (!IsVisible()) return;
    HUD_RECT clip(context.origin + rect_.pos, rect_.size);
    // An empty overlap shrinks the clip instead of returning, so the hover update at the end still
    // runs.
    if (!CHUDRenderer::ClipRect(clip, context.clip)) clip.size = HUD_SIZE(0, 0);
    HUD_POSITION pen = context.origin + rect_.pos + clientOffset_;
    // The paragraphs above or below the clip are passed by their top and height alone (a chat view's log
    // is mostly out of view); the mode of the glyphs is read once for all drawn.
    const std::int64_t clipTop = clip.pos.y, clipBottom = clipTop + clip.size.height;
    const int glyphMode = CHUDManager_Instance().GetGlyphDrawMode();
    for (RichParagraph* paragraph : paragraphs_) {
        const HUD_SIZE& size = paragraph->GetSize();
        // The sum is made in 64 bits so that it can't overflow. Touching the clip is not enough:
        // with a clip from 100, a paragraph at 84 and 16 high ends at 100 and is passed over.
        if (pen.y < clipBottom && std::int64_t(pen.y) + size.height > clipTop) {
            HUD_RECT area(pen, size);
            if (CHUDRenderer::ClipRect(area, clip)) paragraph->Draw(pen, clip, glyphMode);
        }
        // Paragraphs that aren't drawn move the pen too, or the ones below would be drawn too
        // high.
        pen.y += size.height;
    }
    OnHoverUpdate(HUDGetCursorPos());
}
