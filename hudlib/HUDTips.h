// The plain tooltip of windows and menu items: a text on a split-style background, drawn in front of
// the rest of the HUD. Taken from the HUD manager's tips pool.
#pragma once

#include <string>

#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDTipItem.h"

class CHUDTextBlock;
struct CHUDColorStyle;
struct CHUDFontStyle;

class CHUDTips : public CHUDTipItem {
public:
    static constexpr int kSplitStyleId = 1005;
    static constexpr std::uint32_t kTextFormat = 2306;
    static constexpr float kDepth = 0.1f;

    CHUDTips();
    ~CHUDTips() override;

    // Lays the text out on the background: 1, or 0 when no text block can be had.
    int SetText(const std::wstring& text);
    const std::wstring& GetText() const;
    int Draw(const HUD_POSITION& pos) override;
    const HUD_RECT& GetTextRect() const { return textRect_; }

protected:
    void GiveBack() override;

private:
    const CHUDColorStyle* colorStyle_ = nullptr;
    const CHUDSplitStyle* splitStyle_ = nullptr;
    const CHUDFontStyle* fontStyle_ = nullptr;
    CHUDTextBlock* textBlock_ = nullptr;
    CHUDSplitRender background_;
    HUD_RECT textRect_;
};
