// An animated sprite (type 5), looping, from the HUD manager's sprite pool.
#pragma once

#include "game/richtext/RichElement.h"

class CHUDSprite;

class RichSpriteElement : public RichElement {
public:
    ~RichSpriteElement() override;
    void Init(const std::string& name, RichParagraph* paragraph);
    CHUDSprite* GetSprite() const { return sprite_; }

    std::wstring GetText() const override { return L" "; }
    int GetLength() const override { return 1; }
    std::string GetMarkup() const override { return markup_; }
    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip) override;
    void SetAlpha(int alpha) override;

protected:
    // Takes a sprite playing the file in a loop; the element takes its size.
    void TakeSprite(const std::string& name);

    CHUDSprite* sprite_ = nullptr;
    std::string markup_;
};
