/*
 * Tracks one video stream and fades its volume from a worker thread. Callers set the state, target
 * and start time under lock_; the worker then calls FadeStep, which works out the volume from the
 * elapsed time and hands it to the video manager. wakeMutex_ serves only to sleep and stop, and is
 * never held together with lock_.
 */
#include "scene/StreamVolumePlayer.h"

#include <chrono>
#include <memory>

#include "platform/Clock.h"
#include "shell/EngineInterfaces.h"

namespace {
std::unique_ptr<StreamVolumePlayer> g_player;
}

StreamVolumePlayer& StreamVolumePlayer_Instance() {
    if (!g_player) g_player = std::make_unique<StreamVolumePlayer>();
    return *g_player;
}

StreamVolumePlayer* StreamVolumePlayer_Existing() {
    return g_player.get();
}

StreamVolumePlayer::StreamVolumePlayer() {
    // Must be set before the thread starts, or WorkerLoop could find it false and end at once.
    running_ = true;
    worker_ = std::thread([this] { WorkerLoop(); });
}

StreamVolumePlayer::~StreamVolumePlayer() {
    Stop();
}

// Two linear pieces that meet with a jump at 2000: 0 gives -10000, 1999 gives -8001, 2000 gives
// -5000 and 10000 gives 0.
std::int32_t StreamVolumePlayer::EngineVolume(std::int32_t v) {
    return (v < 2000 ? v : (5 * v - 10000) / 8 + 5000) - 10000;
}

bool StreamVolumePlayer::CoversScreen() const {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return open_ && !windowed_;
}

void StreamVolumePlayer::Open(bool windowed) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    open_ = true;
    windowed_ = windowed;
    state_ = kPlaying;
}

void StreamVolumePlayer::FadeIn(std::int32_t target, std::uint32_t durationMs) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    target_ = target;
    fadeStart_ = platform::GetTickCountMs();
    // A duration of 0 becomes 1 ms, because FadeStep divides by it.
    fadeDuration_ = durationMs ? durationMs : 1;
    state_ = kFadingIn;
}

void StreamVolumePlayer::FadeOut(std::uint32_t durationMs) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    fadeStart_ = platform::GetTickCountMs();
    fadeDuration_ = durationMs ? durationMs : 1;
    state_ = kFadingOut;
}

void StreamVolumePlayer::Reset() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    open_ = false;
    windowed_ = false;
    state_ = kIdle;
    volume_ = 0;
    target_ = 0;
}

void StreamVolumePlayer::Stop() {
    {
        // Changing the flag under wakeMutex_ keeps the notification from falling between the
        // worker's test and its wait.
        std::lock_guard<std::mutex> wakeGuard(wakeMutex_);
        running_ = false;
    }
    wake_.notify_all();
    // Joined before lock_ is taken: the worker needs lock_ in FadeStep, so waiting while holding
    // it would deadlock. The joinable test lets the destructor call Stop again.
    if (worker_.joinable()) worker_.join();
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (open_ && g_pLTVideoMgr) g_pLTVideoMgr->CloseVideo();
    open_ = false;
    state_ = kIdle;
}

int StreamVolumePlayer::GetState() const {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return state_;
}

std::int32_t StreamVolumePlayer::GetVolume() const {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return volume_;
}

// The caller must hold lock_. volume_ keeps the 0..10000 value, and only the engine gets the
// converted one.
void StreamVolumePlayer::SetVolumeLocked(std::int32_t volume) {
    volume_ = volume;
    if (g_pLTVideoMgr) g_pLTVideoMgr->SetVideoVolume(EngineVolume(volume));
}

void StreamVolumePlayer::FadeStep() {
    // State, timer and volume are read and changed under the player's lock.
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (state_ != kFadingIn && state_ != kFadingOut) return;
    // Unsigned subtraction stays right when the tick count wraps past zero.
    const std::uint32_t elapsed = platform::GetTickCountMs() - fadeStart_;
    const float f = float(elapsed) / float(fadeDuration_);
    if (state_ == kFadingIn) {
        if (f >= 1.0f) {
            SetVolumeLocked(target_);
            state_ = kPlaying;
        } else if (target_ > 5000) {
            // Rises from 5000, not from silence: target 9000 at half time gives 7000. A target of
            // 5000 or less is set only when the time is up.
            SetVolumeLocked(std::int32_t(f * float(target_ - 5000) + 5000.0f));
        }
    } else {
        if (f >= 1.0f)
            SetVolumeLocked(0);
        else
            SetVolumeLocked(std::int32_t((1.0f - f) * float(target_)));
    }
}

void StreamVolumePlayer::WorkerLoop() {
    // Every 100 ms of the clock in use; the wait ends at once when the player stops.
    std::unique_lock<std::mutex> wakeGuard(wakeMutex_);
    while (running_) {
        if (platform::WaitOnClock(wake_, wakeGuard, 100, [this] { return !running_.load(); })) break;
        // Released during the step so that Stop can set the flag without waiting for it.
        wakeGuard.unlock();
        FadeStep();
        wakeGuard.lock();
    }
}
