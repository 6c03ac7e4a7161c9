/*
 * Holds one sprite from the HUD manager from TakeSprite until the destructor releases it; without
 * a sprite the element has no size and draws nothing.
 */
#include "game/richtext/RichSpriteElement.h"

#include "game/richtext/RichMarkup.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDSprite.h"

RichSpriteElement::~RichSpriteElement() {
    if (sprite_) CHUDManager_Instance().ReleaseSprite(sprite_);
}

void RichSpriteElement::TakeSprite(const std::string& name) {
    if (!sprite_) sprite_ = CHUDManager_Instance().CreateSprite();
    // The size is cleared before the null check, so a failed creation leaves no old size behind.
    size_ = HUD_SIZE();
    if (!sprite_) return;
    sprite_->SetName(name);
    sprite_->Show(1);
    sprite_->SetLoop(1);
    size_ = sprite_->GetSize();
}

void RichSpriteElement::Init(const std::string& name, RichParagraph* paragraph) {
    typeId_ = kSprite;
    paragraph_ = paragraph;
    TakeSprite(name);
    RichMarkup_Sprite(markup_, 0, name);
}

void RichSpriteElement::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    if (sprite_) sprite_->Draw(origin + pos_, clip);
}

// Replaces the top byte of the colour: alpha 0x80 turns 0xFFFF0000 into 0x80FF0000. Values wrap at
// a byte, so 256 gives 0.
void RichSpriteElement::SetAlpha(int alpha) {
    if (sprite_)
        sprite_->SetColor((sprite_->GetColor() & 0x00FFFFFF) | (static_cast<std::uint32_t>(alpha & 0xFF) << 24));
}
