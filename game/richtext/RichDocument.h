// The HUD window that shows rich text (window type 48): paragraphs read from markup, oldest first, an
// optional maximum count, a layout at the window's width, drawing of the paragraphs inside the clip and
// mouse routing to the element under the cursor. Element events fire on this window's handlers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/richtext/RichElement.h"
#include "hudlib/HUDWindow.h"

class RichParagraph;
class TiXmlDocument;

class RichDocument : public CHUDWindow {
public:
    static constexpr int kTypeId = 48;
    static constexpr int kEventParagraphDoubleClick = 1010;

    RichDocument(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~RichDocument() override;

    // Appends the paragraphs of a markup document; 1 when it has a "Content" root, else 0 (nothing changed).
    int AppendMarkup(const std::string& markup);
    // AppendMarkup for markup already read (as AppendMarkup reads it: platform::XmlParseText, UTF-8).
    int AppendDocument(const TiXmlDocument& document);
    // AppendDocument for a document of one paragraph (a chat line), which `same` (another document's
    // paragraph read from it, or null) may spare: that one is copied rather than the markup read again.
    // The paragraph added, or null when none was.
    RichParagraph* AppendLine(const TiXmlDocument& document, const RichParagraph* same);
    void SetMaxParagraphs(std::uint32_t maximum);
    std::uint32_t GetMaxParagraphs() const { return maxParagraphs_; }
    void Clear();
    void Relayout();
    // Keeps a corner of this size free in the upper right: the lines beside it wrap short of it.
    void SetCornerRoom(const HUD_SIZE& room);
    const HUD_SIZE& GetCornerRoom() const { return cornerRoom_; }
    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;
    const HUD_SIZE& GetContentSize() const { return contentSize_; }
    void UpdateContentSize();
    HUD_SIZE MeasureAtWidth(int width) const;
    using Predicate = int (*)(RichElement* element, void* user);
    RichElement* FindElement(Predicate predicate, void* user) const;
    HUD_POSITION GetElementPos(const RichElement* element) const;
    // The paragraph's box on the screen as the document lies now (scrolled); empty for a paragraph not its own.
    HUD_RECT GetParagraphScreenRect(const RichParagraph* paragraph) const;
    void AddClickThroughType(std::int32_t type) { clickThrough_.push_back(type); }
    void SetAlpha(int alpha) override;

    const std::vector<RichParagraph*>& GetParagraphs() const { return paragraphs_; }
    RichParagraph* GetHoveredParagraph() const { return hovered_; }
    int GetInputResult() const { return inputResult_; }
    // The paragraph at a point relative to the window and the point relative to it; null when none.
    RichParagraph* ParagraphAt(const HUD_POSITION& point, HUD_POSITION& local) const;
    // Event 1010 for a left double click on a paragraph's empty space (second integer: the paragraph's index).
    void FireParagraphDoubleClick(RichParagraph* paragraph);

    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnMButtonDown(CHUDMouseMsg& msg) override;
    void OnMButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnLeftButtonDblClk(CHUDMouseMsg& msg) override;
    void OnRightButtonDblClk(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    // The point is in the parent's coordinates; it is moved into the window's frame before the paragraph
    // lookup of the click-through test.
    bool HitTest(const HUD_POSITION& point) override;
    void Draw(const CHUDDrawContext& context) override;

private:
    using ParagraphHandler = void (RichParagraph::*)(CHUDMouseMsg&);
    // After the window's own handling: the paragraph at the point gets the message relative to it.
    void Route(CHUDMouseMsg& msg, ParagraphHandler handler, int code);
    void DropOldest(std::size_t count);
    // Takes a paragraph (the spare one first) at the window's width.
    RichParagraph* NewParagraph();
    // Adds a paragraph built, dropping the oldest beyond the most kept.
    void Added(RichParagraph* paragraph);
    // A paragraph with elements that change by the clock or through windows of their own (timers,
    // sprites, faces, icons, controls): the dialog holding the document is walked in every walked frame.
    void HoldsLiveElements();
    // Gives each paragraph the part of the corner room beside it (paragraphs from the top).
    void ApplyCornerRoom();

    std::vector<RichParagraph*> paragraphs_;
    // The last paragraph dropped as the oldest, reset, for the next one read (its elements used again).
    RichParagraph* spare_ = nullptr;
    HUD_SIZE contentSize_;
    HUD_SIZE cornerRoom_;
    bool roomGiven_ = false; // the paragraphs were last given a room that is not empty
    std::uint32_t maxParagraphs_ = 0xFFFFFFFFu;
    RichParagraph* hovered_ = nullptr;
    int inputResult_ = 0;
    std::vector<std::int32_t> clickThrough_;
};
