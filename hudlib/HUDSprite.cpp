#include "hudlib/HUDSprite.h"

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDrawPlaces.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"

CHUDSprite::~CHUDSprite() {
    GiveBackFrames();
}

void CHUDSprite::GiveBackFrames() {
    if (frames_) CHUDManager_Instance().ReleaseSpriteFrames(frames_);
    frames_ = nullptr;
    loaded_ = 0;
}

void CHUDSprite::MarkChanged() {
    if (markOwner_)
        markOwner_->MarkChanged();
    else
        HUDMarkChanged();
}

void CHUDSprite::SetName(const std::string& name) {
    MarkChanged();
    name_ = name;
    colour_ = 0xFFFFFFFF;
}

void CHUDSprite::Load(const std::string& name) {
    GiveBackFrames();
    CHUDManager& manager = CHUDManager_Instance();
    frames_ = manager.LoadSpriteFrames(name);
    if (!frames_) return;
    HUD_SIZE size = frames_->frameCount > 0 ? manager.GetTextureSize(frames_->frames[0]) : HUD_SIZE();
    HUD_POSITION scaled(size.width, size.height);
    manager.ScalePos(scaled);
    size_ = HUD_SIZE(scaled.x, scaled.y);
    if (!playTimeSet_) playTime_ = frames_->frameValue;
    loaded_ = 1;
}

HUD_SIZE CHUDSprite::GetSize() {
    if (!loaded_) Load(name_);
    return size_;
}

void CHUDSprite::Show(int flag) {
    const std::int32_t value = flag ? 1 : 0;
    if (value != visible_) {
        restartPending_ = 1;
        MarkChanged();
    }
    visible_ = value;
}

void CHUDSprite::SetLoop(int flag) {
    MarkChanged();
    loop_ = flag ? 1 : 0;
    restartPending_ = 1;
}

void CHUDSprite::SetPlayTime(float seconds) {
    MarkChanged();
    playTime_ = seconds;
    timeOffset_ = 0.0f;
    playTimeSet_ = 1;
}

void CHUDSprite::ResetTime() {
    MarkChanged();
    startTime_ = CHUDManager_Instance().GetTime();
    restartPending_ = 0;
}

int CHUDSprite::FrameAt(float t) const {
    if (!loop_ && t > playTime_) return -1;
    if (loop_ && loopCount_ > 0 && static_cast<float>(loopCount_) * playTime_ < t) return -1;
    const int count = frames_ ? frames_->frameCount : 0;
    // Without frames or a pass duration there is nothing to step through: the first frame stands.
    if (count <= 0 || !(playTime_ > 0.0f) || !(t >= 0.0f)) return 0;
    const double index = static_cast<double>(t) * count / playTime_;
    if (index >= 2147483647.0) return 0;
    return static_cast<int>(index) % count;
}

bool CHUDSprite::NextChange(float t, float& next) const {
    const int count = frames_ ? frames_->frameCount : 0;
    if (!(playTime_ > 0.0f) || !(t >= 0.0f)) return false; // the first frame stands (FrameAt)
    float end = -1.0f; // the animation's end: nothing is drawn after it
    if (!loop_)
        end = playTime_;
    else if (loopCount_ > 0)
        end = static_cast<float>(loopCount_) * playTime_;
    next = end;
    if (count > 1) {
        const double step = static_cast<double>(playTime_) / count;
        const double index = static_cast<double>(t) / step;
        if (index < 2147483647.0) {
            // The boundary after `t`; one that rounding leaves at `t` counts as passed.
            double boundary = (static_cast<double>(static_cast<long long>(index)) + 1.0) * step;
            if (!(static_cast<float>(boundary) > t)) boundary += step;
            if (end < 0.0f || boundary < end) next = static_cast<float>(boundary);
        }
    }
    if (next < 0.0f) return false;
    // Past the end: one frame more shows it gone.
    if (!(next > t)) next = t;
    return true;
}

void CHUDSprite::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    if (!visible_) return;
    if (!loaded_) {
        Load(name_);
        if (!loaded_) return;
    }
    const float now = CHUDManager_Instance().GetTime();
    if (restartPending_) {
        startTime_ = now;
        restartPending_ = 0;
    }
    const float t = now - startTime_ + timeOffset_;
    const int frame = FrameAt(t);
    if (frame < 0) return;
    // Walked again when the picture changes: the next frame of the animation, or its end.
    float next = 0.0f;
    if (NextChange(t, next)) HUDRedrawBy(now + (next - t));

    HUDTexQuad quad;
    quad.x = origin.x;
    quad.y = origin.y;
    quad.width = size_.width;
    quad.height = size_.height;
    // The coordinates start half a pixel in, so that each pixel centre takes the texel under its own centre
    // at any size: drawn at the frame's size, no rounding between two texels shows along an edge.
    quad.u = size_.width > 0 ? 0.5f / static_cast<float>(size_.width) : 0.0f;
    quad.v = size_.height > 0 ? 0.5f / static_cast<float>(size_.height) : 0.0f;
    quad.du = 1.0f;
    quad.dv = 1.0f;
    quad.colour = colour_;
    if (clip_) CHUDRenderer::ClipQuad(HUD_RECT(origin, size_), clip, quad);
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    renderer.SetTexture(frames_->frameCount > 0 ? frames_->frames[frame] : 0);
    renderer.DrawSpriteQuads(&quad, 1);
}
