/*
 * Shows a face record of the game data as a sprite in the text, scaled to a given height on
 * request.
 */
#include "game/richtext/RichChatFaceElement.h"

#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDSprite.h"

void RichChatFaceElement::Init(int faceId, RichParagraph* paragraph) {
    typeId_ = kChatFace;
    paragraph_ = paragraph;
    faceId_ = faceId;
    const RichElementImage* face = g_pDataTemplate ? g_pDataTemplate->GetRichElementImage(faceId) : nullptr;
    if (!face) {
        if (sprite_) CHUDManager_Instance().ReleaseSprite(sprite_);
        sprite_ = nullptr;
        size_ = HUD_SIZE();
        markup_.clear();
        return;
    }
    TakeSprite(face->spriteFile);
    RichMarkup_ChatFace(markup_, 0, faceId);
}

void RichChatFaceElement::FitHeight(int height) {
    if (!sprite_) return;
    const HUD_SIZE s = sprite_->GetSize();
    if (s.height == 0) return;
    // Multiplying before dividing keeps the ratio in whole numbers: a 32 by 24 sprite fitted to 12
    // becomes 12 * 32 / 24 = 16 wide.
    sprite_->SetSize(HUD_SIZE(height * s.width / s.height, height));
    size_ = sprite_->GetSize();
}
