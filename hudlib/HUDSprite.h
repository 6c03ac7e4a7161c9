// A short frame animation from a sprite file, drawn as one textured quad in the sprite layer of the HUD
// renderer. The frames are asked of the HUD manager the first time they are needed; the frame drawn is
// picked from the engine time elapsed since the animation (re)started. Sprites come from the HUD
// manager's sprite pool.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDGeometry.h"

class CHUDDrawPlaces;
struct HUDSpriteFrames;

class CHUDSprite {
public:
    CHUDSprite() = default;
    ~CHUDSprite(); // gives the frames back
    CHUDSprite(const CHUDSprite&) = delete;
    CHUDSprite& operator=(const CHUDSprite&) = delete;
    // A sprite drawn as part of a shared look marks the places that look was drawn in (null: its own marks).
    void SetMarkOwner(const CHUDDrawPlaces* owner) { markOwner_ = owner; }

    // Names the file and resets the colour; frames already loaded stay.
    void SetName(const std::string& name);
    const std::string& GetName() const { return name_; }
    // Gives back the frames held and asks for those of `name`; without frames the sprite stays unloaded.
    void Load(const std::string& name);
    bool IsLoaded() const { return loaded_ != 0; }

    // Loads first when needed.
    HUD_SIZE GetSize();
    void SetSize(const HUD_SIZE& size) {
        if (size == size_) return;
        MarkChanged();
        size_ = size;
    }
    void SetColor(std::uint32_t argb) {
        if (argb == colour_) return;
        MarkChanged();
        colour_ = argb;
    }
    std::uint32_t GetColor() const { return colour_; }
    // A change of visibility restarts the animation.
    void Show(int flag);
    bool IsVisible() const { return visible_ != 0; }
    // Restarts the animation, changed or not.
    void SetLoop(int flag);
    bool IsLoop() const { return loop_ != 0; }
    void SetLoopCount(int count) {
        MarkChanged();
        loopCount_ = count;
    }
    // The duration of one pass in seconds; kept when the frames load.
    void SetPlayTime(float seconds);
    float GetPlayTime() const { return playTime_; }
    // Seconds of the animation taken as already played (a cool-down sweep that started earlier).
    void SetTimeOffset(float seconds) {
        MarkChanged();
        timeOffset_ = seconds;
    }
    float GetTimeOffset() const { return timeOffset_; }
    void SetClip(int flag) {
        MarkChanged();
        clip_ = flag ? 1 : 0;
    }
    void ResetTime();

    void Draw(const HUD_POSITION& origin, const HUD_RECT& clip);

private:
    void MarkChanged();
    void GiveBackFrames();
    // The frame shown `t` seconds into the animation; -1 when the animation is over.
    int FrameAt(float t) const;
    // The animation time after `t` at which the picture changes (another frame, or the end); false when it
    // never does (one frame shown for good).
    bool NextChange(float t, float& next) const;

    std::string name_;
    const CHUDDrawPlaces* markOwner_ = nullptr;
    HUDSpriteFrames* frames_ = nullptr;
    float startTime_ = 0.0f;
    float playTime_ = 1.0f;
    float timeOffset_ = 0.0f;
    HUD_SIZE size_;
    std::int32_t visible_ = 1;
    std::int32_t loop_ = 1;
    std::int32_t restartPending_ = 1;
    std::int32_t clip_ = 1;
    std::int32_t loopCount_ = -1;
    std::int32_t loaded_ = 0;
    std::int32_t playTimeSet_ = 0;
    std::uint32_t colour_ = 0xFFFFFFFF;
};
