// The one-line rich text input of the chat: typed characters, item links and chat faces, each one element
// and one caret position. It keeps a caret and a selection, scrolls sideways in steps of 50 pixels,
// enforces a length limit and limits on faces and links, copies and pastes plain text and its own markup
// through the clipboard, and remembers the last ten lines sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDCaret.h"
#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDWindow.h"

class RichElement;
class RichItemLink;
class SlotObject;

class HUDRichEditBox : public CHUDWindow {
public:
    static constexpr int kTypeId = 47;
    static constexpr int kMaxChatFaces = 10;
    static constexpr int kMaxItemLinks = 3;
    static constexpr int kHistoryCapacity = 10;
    static constexpr int kScrollStep = 50;
    static constexpr const char* kClipboardFormat = "CF_RICHEDITBOX";

    // One end of the selection: an element index and its point relative to the text origin.
    struct SelectionEnd {
        int index = 0;
        HUD_POSITION point;
    };

    HUDRichEditBox(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~HUDRichEditBox() override;

    void SetFontStyle(const CHUDFontStyle* style) override;
    void SetFocus(int flag) override;
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnLeftButtonDblClk(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void OnChar(CHUDKeyMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;

    // -1: no limit.
    void SetLengthLimit(int limit) { lengthLimit_ = limit; }
    int GetLengthLimit() const { return lengthLimit_; }
    int GetLength() const;
    int GetChatFaceCount() const { return CountOfType(8); }
    int GetItemLinkCount() const { return CountOfType(6); }

    // Each answers 1 when the element was inserted at the caret, 0 when refused.
    int InsertChar(std::uint16_t unit);
    int InsertChatFace(int faceId);
    int InsertItem(SlotObject* object);
    int InsertGoodsLink(int kind, const void* record);
    // An item link from its signed kind and data (the markup's "Item").
    int InsertItemData(int kind, const std::string& data);

    // One character element per unit, no limits; the caret goes to the end.
    void SetText(const std::wstring& text);
    void SetTextColor(std::uint32_t color);
    std::uint32_t GetTextColor() const { return textColor_; }
    void GetPlainText(std::wstring& out) const;
    // 0 when empty, else 1 and the content as a markup document.
    int GetMarkup(std::string& out) const;
    int StartsWithAt() const;
    void SetCaretIndex(int index);

    int Backspace();
    int Delete();
    int Cut();
    int CopyToClipboard();
    void PasteFromClipboard();
    void PushHistory();
    void Clear();

    const std::vector<RichElement*>& GetElements() const { return elements_; }
    int GetCaretIndex() const { return caretIndex_; }
    const CHUDCaret& GetCaret() const { return caret_; }
    const SelectionEnd& GetSelAnchor() const { return selAnchor_; }
    const SelectionEnd& GetSelEnd() const { return selEnd_; }
    const HUD_POSITION& GetScroll() const { return scroll_; }
    int GetHistoryCount() const { return static_cast<int>(history_.size()); }
    // The history entry, 0 the oldest.
    const std::vector<RichElement*>& GetHistoryEntry(int index) const { return history_[index]; }
    // The text area: the background's centre piece at the window's size, relative to the window.
    HUD_RECT GetClientArea();

    // The width of an element: its own, or its parts' together.
    static int ElementWidth(const RichElement* element);

private:
    int CountOfType(int type) const;
    int XOfIndex(int index) const;
    int IndexOfX(int x) const;
    void PlaceCaret(int index);
    void Collapse();
    void UpdateScroll();
    // Places the elements from `from` on (those before it keep their places).
    void Relayout(int from = 0);
    void InsertElement(RichElement* element);
    // Removes the elements [from, to) and gives them back; the caret and selection go to `from`.
    void RemoveRange(int from, int to);
    bool DeleteSelection();
    void MarkupOf(int from, int to, std::string& out) const;
    void PlainOf(int from, int to, std::wstring& out) const;
    void HandleChar(std::uint16_t code);
    void MoveCaret(int step);
    void MoveHistory(bool older);
    void PasteMarkup(const std::string& markup);
    void PasteText(const std::wstring& text);
    // A copy of an element of the history for the content; null when it cannot be made.
    RichElement* CopyElement(const RichElement* element) const;
    int AddLink(RichItemLink* link);
    void FireSimple(int eventId);
    static void ReleaseAll(std::vector<RichElement*>& elements);

    std::int32_t lengthLimit_ = -1;
    std::vector<RichElement*> elements_;
    std::vector<std::vector<RichElement*>> history_; // oldest first
    int historyPos_ = -1;                            // -1: the head (no entry shown)
    SelectionEnd selAnchor_;
    SelectionEnd selEnd_;
    int caretIndex_ = 0;
    std::uint32_t textColor_ = 0xFFFFFFFF;
    HUD_POSITION scroll_;
    CHUDSplitRender background_;
    CHUDCaret caret_;
};
