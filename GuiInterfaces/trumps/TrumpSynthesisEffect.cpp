/*
 * Times one showing of a sprite by polling: loading measures the play time, starting stamps the
 * HUD clock, and the owner calls Finish repeatedly until that time has passed.
 */
#include "GuiInterfaces/trumps/TrumpSynthesisEffect.h"

#include "hudlib/HUDManager.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDSprite.h"

void TrumpSynthesisEffect::Load(CHUDPicture* picture, const char* sprite) {
    picture_ = picture;
    // Cleared first, so that a missing picture or sprite leaves no play time from an earlier load.
    duration_ = 0.0f;
    if (!picture_) return;
    if (picture_->SetSprite(sprite)) {
        picture_->SetSpriteLoop(0);
        // A sprite reads its frames when first drawn; its play time is wanted now.
        CHUDSprite* loaded = picture_->GetSprite();
        if (loaded && !loaded->IsLoaded()) loaded->Load(loaded->GetName());
        duration_ = loaded && loaded->IsLoaded() ? loaded->GetPlayTime() : 0.0f;
    }
    picture_->Show(0);
}

void TrumpSynthesisEffect::Start() {
    // Set before the picture is checked: without a picture the state still advances, and Finish
    // succeeds at its next call.
    state_ = 1;
    startTime_ = CHUDManager_Instance().GetTime();
    if (!picture_) return;
    if (CHUDSprite* sprite = picture_->GetSprite()) sprite->SetLoop(0);
    picture_->Show(1);
    picture_->ShowSprite(1);
}

bool TrumpSynthesisEffect::Finish() {
    // Started at 10.0 with a duration of 1.5, this returns false until the clock reaches 11.5.
    // Leaving state 1 makes it true only once per start.
    if (state_ != 1 || CHUDManager_Instance().GetTime() - startTime_ < duration_) return false;
    StopAt(2);
    return true;
}

void TrumpSynthesisEffect::Stop() {
    StopAt(0);
}

void TrumpSynthesisEffect::StopAt(int state) {
    state_ = state;
    startTime_ = CHUDManager_Instance().GetTime();
    if (picture_) picture_->Show(0);
}
