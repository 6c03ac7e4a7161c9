// Static text: one text block drawn inside the window in the colours of its colour style, with click,
// right-click, enter and leave events.
#pragma once

#include <cstdint>

#include "hudlib/HUDString.h"
#include "hudlib/HUDWindow.h"

class CHUDTextBlock;

class CHUDLabel : public CHUDWindow {
public:
    static constexpr int kTypeId = 15;
    static constexpr std::uint32_t kDefaultFormat = 8;

    CHUDLabel(CHUDWindow* parent, int id, const HUD_RECT& rect);
    // For derived labels; the text block takes the rectangle's size as its layout size.
    CHUDLabel(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDLabel() override;

    void SetSize(const HUD_SIZE& size) override;
    using CHUDWindow::SetSize;
    // The same style keeps the block; another one replaces it, text and format carried over.
    void SetFontStyle(const CHUDFontStyle* style) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    void Draw(const CHUDDrawContext& context) override;

    void SetCaption(const CHUDString& text);
    void SetCaptionUTF8(const char* text);
    const CHUDString& GetCaption() const;
    void SetTextFormat(std::uint32_t flags);
    std::uint32_t GetTextFormat() const;
    void GetTextSize(HUD_SIZE& size);
    void SetCustomShadowColor(std::uint8_t flag) { Change(ownShadow_, flag); }
    std::uint8_t HasCustomShadowColor() const { return ownShadow_; }
    void SetShadowColor(std::uint32_t colour) { Change(shadowColour_, colour); }
    std::uint32_t GetShadowColor() const { return shadowColour_; }
    CHUDTextBlock* GetTextBlock() const { return block_; }

private:
    void MakeBlock(const CHUDString& text, std::uint32_t format, bool sized);

    CHUDTextBlock* block_ = nullptr;
    std::uint8_t ownShadow_ = 0;
    std::uint32_t shadowColour_ = 0;
};
