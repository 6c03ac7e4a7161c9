// The music manager ("MusicMgr"): plays the background music of a map through the music library, track
// after track with a random pause between them, muted while switched off or while the game window is in
// the background. The library's end-of-track callbacks may come from its own thread; their work is queued
// and done on the engine thread at the next Update.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "datalayer/MusicTemplate.h"
#include "platform/MusicLibrary.h"

class IntervalTimer;

class CAudioManager {
public:
    static constexpr std::int32_t kDefaultMusicId = 1000;

    static CAudioManager& Instance();
    ~CAudioManager();

    // Starts the music library; false (logged) when it is too old or fails to start.
    bool Init(int mixRate, int channels);
    // Per frame: the queued track ends, then unpauses the channel, sets its volume and applies the mute.
    void Update();
    void SetEnabled(bool on);
    void SetVolumePercent(float percent) { volume_ = percent * 0.01f; }
    void OnActivate();
    void OnDeactivate();
    // Mutes the channel now (the next Update applies the muted flag again).
    void Mute();
    // Stops the current track and starts the music of the record (1000 when the id is not positive).
    void PlayMusic(std::int32_t musicId);
    // Closes every stream and the music library and prints "MusicMgr Term.".
    void Term();

    // Text of a music library error code.
    static const char* ErrorText(int code);
    // Name of a music library output.
    static const char* OutputName(int output);

    bool IsStarted() const { return started_; }
    bool IsMuted() const { return muted_; }
    bool IsEnabled() const { return enabled_; }
    int Channel() const { return channel_; }
    platform::FSoundStream Stream() const { return stream_; }
    std::uint32_t Pause() const { return pause_; }
    std::int32_t CurrentMusic() const { return hasRecord_ ? record_.id : 0; }
    const IntervalTimer* NextTrackTimer() const { return timer_.get(); }
    std::uint32_t Updates() const { return updates_; }
    std::size_t OpenStreams() const { return blocks_.size(); }

private:
    CAudioManager() = default;

    static bool OnOrderEnd(platform::FSoundStream stream, void* user);
    static bool OnRandomEnd(platform::FSoundStream stream, void* user);
    void QueueEnd(platform::FSoundStream stream, int mode);
    void TrackEnded(platform::FSoundStream stream, int mode);
    void OnNextTrackTimer(IntervalTimer* timer);

    void PlayNextInOrder();
    void PlayRandom();
    void PlayTrack(int index, int mode);
    platform::FSoundStream OpenTrack(const std::string& path);
    void CloseStream(platform::FSoundStream stream);
    void StopCurrent();
    bool AnyTrackExists() const;

    void SetChannelPause(bool paused);
    void SetChannelVolume(int volume);
    void SetChannelMute(bool mute);
    void ChannelFailed(const char* format);

    bool started_ = false;
    std::uint32_t updates_ = 0;
    float volume_ = 1.0f;
    int channel_ = -1;
    MusicTemplate record_;
    bool hasRecord_ = false;
    int nextTrack_ = 0;
    platform::FSoundStream stream_ = 0;
    std::uint32_t pause_ = 0;
    std::unique_ptr<IntervalTimer> timer_;
    int timerMode_ = 0;
    bool enabled_ = true;
    bool muted_ = false;
    std::map<platform::FSoundStream, std::vector<unsigned char>> blocks_;

    std::mutex endsMutex_;
    std::vector<std::pair<platform::FSoundStream, int>> ends_;
};
