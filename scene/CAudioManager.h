// The music manager: keeps the music stream's state (playing, paused by deactivation, muted, volume)
// with no audio output of its own.
#pragma once

#include <cstdint>

class CAudioManager {
public:
    static CAudioManager& Instance();

    // Starts the music output; false when it is already started.
    bool Init(int sampleRate, int channels);
    // Per frame: resumes the stream channel, sets its volume and applies the mute state.
    void Update();
    void OnDeactivate() { pausedByDeactivation_ = true; }
    void OnActivate() { pausedByDeactivation_ = false; }
    void Mute() { muted_ = true; }
    // Stops the current stream and starts the music of the template (1000 when the id is not positive).
    void PlayMusic(std::int32_t musicId);
    // Closes the stream and the music output and prints "MusicMgr Term.".
    void Term();

    bool IsStarted() const { return started_; }
    bool IsMuted() const { return muted_; }
    bool IsPausedByDeactivation() const { return pausedByDeactivation_; }
    std::int32_t CurrentMusic() const { return music_; }
    std::uint32_t Updates() const { return updates_; }

private:
    bool started_ = false;
    bool muted_ = false;
    bool pausedByDeactivation_ = false;
    std::int32_t music_ = 0;
    std::uint32_t updates_ = 0;
};
