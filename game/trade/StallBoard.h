// A stall's message board: the visitors' messages and the trade log in a rich-text label of at most 50
// paragraphs, with a vertical scroll bar made beside it that shows only while the lines are taller than
// the label. Each record becomes one line (MakeLine).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDGeometry.h"

class CHUDContainer;
class CHUDLabel;
class CHUDScrollBar;
class CHUDValueEventArgs;
class RichDocument;
struct StallMessage;

class StallBoard {
public:
    static constexpr std::uint32_t kMaxParagraphs = 50;
    static constexpr int kFontStyle = 10000;
    static constexpr int kColorStyle = 10000;
    static constexpr int kScrollStep = 5;
    static constexpr int kBarWidth = 16;

    StallBoard() = default;
    StallBoard(const StallBoard&) = delete;
    StallBoard& operator=(const StallBoard&) = delete;

    // The board's label on the page `owner`; the bar is made on the owner at the label's right edge.
    void Attach(CHUDContainer* owner, RichDocument* label, int barId);

    // One line of a record as rich-text markup (UTF-8): a trade (item template id non-zero) or a message.
    // A message whose stored markup is not a "Content" document holding a "Paragraph" gives "".
    static std::string MakeLine(const StallMessage& record);

    // Appends the record's line and scrolls to the end.
    void AddRecord(const StallMessage& record);
    // Clears the board and adds every record in order.
    void Load(const std::vector<StallMessage>& records);
    // Deletes the paragraphs, lays the label out again and resets the bar.
    void Clear();
    // The bar laid out for the label's content, at the end.
    void UpdateScroll();
    // The mouse wheel at a point of the owner page: over the label or its bar, while the bar shows, the
    // lines move by the wheel's delta (within the bar's range). False when the wheel was not for the board.
    bool Wheel(const HUD_POSITION& point, int delta);

    RichDocument* GetLabel() const { return label_; }
    CHUDScrollBar* GetBar() const { return bar_; }

    // The owner's message label and its bar: range 0 .. the text height (at least the label's), position
    // 0; the bar shows only when the text is taller.
    static void FitLabelScroll(CHUDLabel* label, CHUDScrollBar* bar);
    // A bar made on `owner` at the right edge of `beside`.
    static CHUDScrollBar* MakeBar(CHUDContainer* owner, CHUDLabel* beside, int barId);

private:
    void OnDragCursor(CHUDValueEventArgs* args);

    RichDocument* label_ = nullptr;
    CHUDScrollBar* bar_ = nullptr;
};
