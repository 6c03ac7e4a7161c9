// Base of the elements that show a text through character parts (link, format string, item link): the
// parts, the font style and the colour. Their own draw does nothing; the paragraph draws the parts.
#pragma once

#include <vector>

#include "game/richtext/RichElement.h"

class RichCharElement;
struct CHUDFontStyle;

class RichCompositeElement : public RichElement {
public:
    ~RichCompositeElement() override;

    int GetPartCount() const override { return static_cast<int>(parts_.size()); }
    RichElement* GetPart(int index) const override;
    void Draw(const HUD_POSITION&, const HUD_RECT&) override {}
    void SetAlpha(int alpha) override;

    // Stores the colour and gives it to every part.
    void SetColor(std::uint32_t color);
    std::uint32_t GetColor() const { return color_; }
    const CHUDFontStyle* GetFontStyle() const { return font_; }
    // Hands the parts over, in order, to be used again (a paragraph read into the place of the oldest one);
    // the element is left without parts.
    void GiveUpParts(std::vector<RichCharElement*>& out);

protected:
    // Gives the parts back to the factory, then makes one character part per unit of the text.
    void BuildParts(const std::wstring& text);
    void ClearParts();
    // Gives every part the glyph format (8 plain, 8200 underlined).
    void SetPartsFormat(std::uint32_t format);

    std::vector<RichCharElement*> parts_;
    const CHUDFontStyle* font_ = nullptr;
    std::uint32_t color_ = 0xFFFFFFFF;
};
