// One paragraph of a rich document: its elements in order, laid out into left-aligned lines at the wrap
// width, each item moved down to the middle of its line. Mouse messages go to the element under the point.
#pragma once

#include <vector>

#include "game/richtext/RichElement.h"
#include "hudlib/HUDDrawRecording.h"

class RichCharElement;
class RichDocument;
class TiXmlElement;

class RichParagraph {
public:
    explicit RichParagraph(RichDocument* document);
    virtual ~RichParagraph();
    RichParagraph(const RichParagraph&) = delete;
    RichParagraph& operator=(const RichParagraph&) = delete;

    // Builds the elements of a "Paragraph" element; 0 rejects the paragraph.
    int Parse(const TiXmlElement* paragraph);
    // Builds the elements `source` was read into, as its reading built them, and lays them out (their
    // places taken from `source` when it wraps at the same width and room): a chat line shown in two views
    // read once. 0, nothing held, when `source` has an element other than characters, links and fixed
    // pictures; the caller reads the markup then.
    int CopyFrom(const RichParagraph& source);
    // Whether CopyFrom can copy `source`.
    static bool CanCopy(const RichParagraph& source);
    // Whether every element draws what it held when last marked: characters, links and fixed pictures.
    // Others (timers, sprites, faces, icons, controls) change by the clock or through windows of their own.
    bool ShowsOnlyWhatItMarks() const { return CanCopy(*this); }
    // Lays the paragraph out when the width differs from the wrap width; 1.
    int SetWidth(int width);
    int GetWidth() const { return wrapWidth_; }
    void Layout();
    // Lines that start above the height wrap that much short of the wrap width (room kept free in the
    // upper right corner, as for a tooltip's icon); a line that cannot start there starts below it.
    // Lays the paragraph out again when the room changes.
    void SetCornerRoom(int height, int width);
    HUD_SIZE Measure(int width) const;
    // Draws the elements. A paragraph of characters, links and fixed images keeps what it submitted: drawn
    // again with nothing changed, it hands the same submissions over, moved by as much as its origin moved
    // (a chat view scrolled by a new line), as long as nothing of it is cut by the clip then or now.
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip);
    // Draw with the glyph draw mode read once for several paragraphs (CHUDManager::GetGlyphDrawMode).
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip, int glyphMode);
    // The elements' looks changed (a colour, a format, alpha): the next draw draws them afresh, and the
    // document is marked changed.
    void ForgetKeptGeometry() { Changed(); }
    void SetAlpha(int alpha);
    // The element under a point relative to the paragraph (a composite for any of its parts) and the point
    // relative to the element or part hit; null when none.
    RichElement* ElementAt(const HUD_POSITION& point, HUD_POSITION& local);
    void ClearElements();
    // Becomes what a paragraph made anew for its document is, keeping its character elements for the next
    // Parse and the memory of what it kept (a chat view's oldest line made its newest).
    void Reset();
    // A character element of the text held before Reset, to Init again; null when none is left.
    RichCharElement* TakeSpareChar();
    // Takes ownership of an element made by the pooled object factory (readers and tests).
    void AppendElement(RichElement* element) {
        elements_.push_back(element);
        Changed();
    }

    const HUD_SIZE& GetSize() const { return size_; }
    RichDocument* GetDocument() const { return document_; }
    const std::vector<RichElement*>& GetElements() const { return elements_; }
    int GetHitPartIndex() const { return hitPart_; }
    RichElement* GetHoveredElement() const { return hovered_; }

    virtual void OnLeftButtonDown(CHUDMouseMsg& msg);
    virtual void OnLeftButtonUp(CHUDMouseMsg& msg);
    virtual void OnMButtonDown(CHUDMouseMsg& msg);
    virtual void OnMButtonUp(CHUDMouseMsg& msg);
    virtual void OnRightButtonDown(CHUDMouseMsg& msg);
    virtual void OnRightButtonUp(CHUDMouseMsg& msg);
    virtual void OnLeftButtonDblClk(CHUDMouseMsg& msg);
    virtual void OnRightButtonDblClk(CHUDMouseMsg& msg);
    virtual void OnMouseMove(CHUDMouseMsg& msg);
    virtual void OnMouseEnter(CHUDMouseMsg& msg);
    virtual void OnMouseLeave();
    virtual int GetInputResult() const { return inputResult_; }

private:
    // What the paragraph shows changed: its kept submissions go and its document is marked.
    void Changed();
    using Handler = void (RichElement::*)(CHUDMouseMsg&);
    // Finds the element at the message's point and passes it a message relative to it; null when none.
    RichElement* Route(CHUDMouseMsg& msg, Handler handler);
    CHUDMouseMsg MessageFor(const CHUDMouseMsg& msg, const RichElement* hit, const HUD_POSITION& local) const;
    void DrawElements(const HUD_POSITION& origin, const HUD_RECT& clip, int glyphMode);
    // Whether every element draws the same whenever nothing was set on it (characters, links, fixed
    // pictures), and the extent (from the paragraph's origin) that holds all it can draw.
    bool KeepsGeometry(HUD_RECT& extent) const;

    HUD_SIZE size_;
    std::vector<RichElement*> elements_;
    std::vector<RichCharElement*> spareChars_;
    int wrapWidth_ = 0;
    int roomHeight_ = 0;
    int roomWidth_ = 0;
    RichElement* hovered_ = nullptr;
    RichDocument* document_ = nullptr;
    int hitPart_ = -1;
    int inputResult_ = 0;
    // What the last draw submitted, where, and the extent of its quads and the paragraph (from the origin).
    HUDDrawRecording kept_;
    HUD_POSITION keptOrigin_;
    HUD_RECT keptExtent_;
    std::uint32_t keptEpoch_ = 0;
    int keptGlyphMode_ = 0;
    bool keptValid_ = false;
};
