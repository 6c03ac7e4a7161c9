// A chat face (type 8): the sprite of a face record of the game data; empty (no room, nothing drawn) for an
// unknown face.
#pragma once

#include "game/richtext/RichSpriteElement.h"

class RichChatFaceElement : public RichSpriteElement {
public:
    void Init(int faceId, RichParagraph* paragraph);
    // Scales the sprite to the height, keeping its aspect.
    void FitHeight(int height);
    int GetFaceId() const { return faceId_; }

    std::wstring GetText() const override { return sprite_ ? L" " : L""; }
    int GetLength() const override { return sprite_ ? 1 : 0; }

private:
    int faceId_ = 0;
};
