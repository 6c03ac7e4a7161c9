// The text surface of the multiline edit box: paragraphs that wrap at the view's width, a caret, a
// selection that may span paragraphs, keyboard and mouse editing, clipboard and input-method switching.
// A flat position counts through the paragraphs, each contributing its length and one for the line feed
// that ends it. After every text change the view fires event 4, after every caret or selection move
// event 5 (native handlers only: their record reads 101, so no script sees them).
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDCaret.h"
#include "hudlib/HUDString.h"
#include "hudlib/HUDWindow.h"

class CHUDEditParagraph;

class CHUDMultilineEditBoxView : public CHUDWindow {
public:
    static constexpr int kTypeId = 23;

    CHUDMultilineEditBoxView(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDMultilineEditBoxView() override;

    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;
    void SetFontStyle(const CHUDFontStyle* style) override;
    void SetFocus(int flag) override;
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnLeftButtonDblClk(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void OnChar(CHUDKeyMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;

    // The text split at each line feed into paragraphs (a text ending in a line feed ends with an empty
    // paragraph); the caret goes to the start.
    void SetText(const CHUDString& text);
    // The paragraphs joined with one line feed between each two.
    void GetText(CHUDString& out) const;
    CHUDString GetText() const;
    // The text after the last paragraph as paragraphs of their own (an empty view takes it in its one
    // paragraph); the caret goes to the end.
    void AppendText(const CHUDString& text);
    // Width of the widest paragraph, sum of the heights.
    HUD_SIZE GetContentSize() const;
    // Codes above 256 count 2, others 1, and 1 per paragraph boundary.
    int GetWeightedLength() const;
    const HUD_POSITION& GetCaretPos() const { return caret_.GetPos(); }
    const HUD_SIZE& GetCaretSize() const { return caret_.GetSize(); }
    const CHUDCaret& GetCaret() const { return caret_; }

    int Copy();
    int Cut();
    int Paste();

    // The selection by flat positions; 0 (collapsed) when it is empty or starts below 0.
    int SetSelection(int a, int b);
    int GetSelectedText(CHUDString& out) const;
    int GetSelStart() const { return selStart_; }
    int GetSelEnd() const { return selEnd_; }
    int GetCaretParagraph() const { return caretParagraph_; }
    int GetCaretIndex() const { return caretIndex_; }
    // Puts the caret at a paragraph and index (clamped), collapses the selection and fires event 5.
    void MoveCaret(int paragraph, int index);
    int GetParagraphCount() const { return static_cast<int>(paragraphs_.size()); }
    const CHUDEditParagraph* GetParagraph(int index) const;
    int Flat(int paragraph, int index) const;

    // Set directly by the owner.
    std::int32_t readOnly = 0;
    std::int32_t lengthLimit = -1;

private:
    void Reset();
    CHUDEditParagraph* NewParagraph(const CHUDString& text);
    void ReleaseParagraphs();
    void FromFlat(int position, int& paragraph, int& index) const;
    // The paragraph and index at a point in content coordinates.
    void FromPoint(const HUD_POSITION& point, int& paragraph, int& index) const;
    void UpdateCaret();
    void Collapse();
    bool DeleteSelection();
    bool InsertChar(wchar_t code);
    // Joins paragraph `index` + 1 to paragraph `index`.
    void MergeWithNext(int index);
    void FireChanged();
    void FireCaretMoved();
    int FontHeight() const;

    std::vector<CHUDEditParagraph*> paragraphs_;
    std::int32_t caretParagraph_ = 0;
    std::int32_t caretIndex_ = 0;
    std::int32_t selStart_ = 0;
    std::int32_t selEnd_ = 0;
    std::int32_t selAnchor_ = 0;
    std::int32_t selActive_ = 0;
    CHUDCaret caret_;
};
