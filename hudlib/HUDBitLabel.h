// An icon with a text beside or below it, each with its own tooltip shown while the cursor is over it.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDWindow.h"

class CHUDTextBlock;
class CHUDTipItem;
struct CHUDStylePiece;

class CHUDBitLabel : public CHUDWindow {
public:
    static constexpr int kTypeId = 1;
    // Layouts: icon left of the text, icon at the right end with the text left of it, icon above the
    // text, no placement.
    enum { kIconLeft = 0, kIconRight = 1, kIconAbove = 2, kNoPlacement = 3 };

    CHUDBitLabel(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDBitLabel() override;

    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    void Draw(const CHUDDrawContext& context) override;

    void SetText(const std::wstring& text);
    // A seven-state piece set (an item of a background style).
    void SetImage(const CHUDStylePiece* image);
    void SetLayout(int mode) { Change(layout_, mode); }
    void SetGap(int gap) { Change(gap_, gap); }
    // The tooltips of the icon and the text (references held; null removes).
    void SetImageTips(CHUDTipItem* tips);
    void SetTextTips(CHUDTipItem* tips);
    // The size the layout needs; the label takes it.
    HUD_SIZE FitSize();
    // Screen rectangles of the last draw.
    const HUD_RECT& GetImageRect() const { return imageRect_; }
    const HUD_RECT& GetTextRect() const { return textRect_; }

private:
    HUD_SIZE IconSize() const;
    HUD_SIZE TextSize() const;
    static void Hold(CHUDTipItem*& slot, CHUDTipItem* tips);

    std::int32_t gap_ = 4;
    const CHUDStylePiece* image_ = nullptr;
    CHUDSplitRender background_;
    CHUDTextBlock* text_ = nullptr;
    CHUDImageRender imageRender_;
    std::int32_t layout_ = kIconLeft;
    CHUDTipItem* imageTips_ = nullptr;
    CHUDTipItem* textTips_ = nullptr;
    HUD_RECT imageRect_;
    HUD_RECT textRect_;
    HUD_POSITION imageTipsPos_;
    HUD_POSITION textTipsPos_;
};
