// The video stream player: the open stream's volume fades in and out on a worker thread that moves the
// volume every 100 ms under the player's lock.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class StreamVolumePlayer {
public:
    enum State : int { kIdle = 0, kPlaying = 1, kFadingOut = 2, kFadingIn = 3 };

    StreamVolumePlayer();  // starts the fade worker
    ~StreamVolumePlayer(); // stops it
    StreamVolumePlayer(const StreamVolumePlayer&) = delete;
    StreamVolumePlayer& operator=(const StreamVolumePlayer&) = delete;

    // A stream is open and not windowed.
    bool CoversScreen() const;
    void Open(bool windowed);
    // Fades toward the target volume (0..10000) over the duration.
    void FadeIn(std::int32_t target, std::uint32_t durationMs);
    void FadeOut(std::uint32_t durationMs);
    // Clears the state (no stream, idle).
    void Reset();
    // Stops the worker (waits for it) and closes the stream; the player stays usable for queries.
    void Stop();
    // One pass of the worker (what it does every 100 ms).
    void FadeStep();

    int GetState() const;
    std::int32_t GetVolume() const;
    bool IsWorkerRunning() const { return running_.load(); }

    // The engine volume of a volume 0..10000.
    static std::int32_t EngineVolume(std::int32_t volume);

private:
    void SetVolumeLocked(std::int32_t volume);
    void WorkerLoop();

    mutable std::recursive_mutex lock_;
    int state_ = kIdle;
    bool open_ = false;
    bool windowed_ = false;
    std::int32_t volume_ = 0;
    std::int32_t target_ = 0;
    std::uint32_t fadeStart_ = 0;
    std::uint32_t fadeDuration_ = 1;

    std::atomic<bool> running_{false};
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    std::thread worker_;
};

// Created on first use.
StreamVolumePlayer& StreamVolumePlayer_Instance();
// The player when it was created, else null.
StreamVolumePlayer* StreamVolumePlayer_Existing();
