/*
 * Plays a music record track by track from files held in memory. PlayMusic chooses the record and
 * starts a track through PlayTrack, which leaves the channel paused until Update unpauses it. When
 * a stream ends, the library callback only queues it; the next Update passes it to TrackEnded,
 * which closes it and starts a timer, and the timer starts the following track. The mutex guards
 * just that queue, so everything else belongs to the thread that calls Update. stream_ and
 * channel_ are set and cleared together, and blocks_ holds the file bytes of each open stream.
 */
#include "scene/CAudioManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "engine/ILTClient.h"
#include "engine/ILTServer.h"
#include "platform/PathResolver.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "services/timers/TimerCallback.h"
#include "shell/EngineInterfaces.h"
#include "shell/MainWindow.h"

namespace {

constexpr float kMinVersion = 3.73f;
constexpr int kModeInOrder = 0;
constexpr int kModeRandom = 1;
constexpr unsigned kTrackMode = 1;

void Log(const char* text) {
    if (g_pLTClient) g_pLTClient->ConsolePrint(text);
}

// Formats into a fixed buffer; snprintf cuts a longer text at 511 characters and still terminates
// it.
template <typename... Args>
void Logf(const char* format, Args... args) {
    char line[512];
    std::snprintf(line, sizeof line, format, args...);
    Log(line);
}

} // namespace

// Built on first call. The static end callbacks reach the manager through here, which is why they
// need no user pointer.
CAudioManager& CAudioManager::Instance() {
    static CAudioManager manager;
    return manager;
}

CAudioManager::~CAudioManager() {
    // The timer list holds a raw pointer, so the timer must leave it before the unique_ptr frees
    // the object.
    if (timer_) IntervalTimerList::Instance().Remove(timer_.get());
}

const char* CAudioManager::ErrorText(int code) {
    static const char* const kTexts[] = {
        "No errors",
        "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first.",
        "This command failed because FSOUND_Init was not called",
        "Error initializing output device.",
        "The output device is already in use and cannot be reused.",
        "Playing the sound failed.",
        "Soundcard does not support the features needed for this soundsystem (16bit stereo output)",
        "Error setting cooperative level for hardware.",
        "Error creating hardware sound buffer.",
        "File not found",
        "Unknown file format",
        "Error loading file",
        "Not enough memory ",
        "The version number of this file format is not supported",
        "An invalid parameter was passed to this function",
        "Tried to use an EAX command on a non EAX enabled channel or output.",
        "Failed to allocate a new channel",
        "Recording not supported on this device",
        "Required Mediaplayer codec is not installed",
    };
    // The code is the index into the table: 9 gives "File not found". There are 19 texts, so
    // negative codes and codes from 19 up take the fallback.
    if (code < 0 || code >= static_cast<int>(sizeof kTexts / sizeof kTexts[0])) return "Unknown error";
    return kTexts[code];
}

const char* CAudioManager::OutputName(int output) {
    switch (output) {
        case 0:
            return "Slient"; // sic: the game's own log text, kept letter for letter for those who read it
        case 1:
            return "Windows Multimedia Driver";
        case 2:
            return "DirectSound";
        case 3:
            return "A3D";
        case 4:
            return "Linux OSS";
        case 5:
            return "Linux ESD";
        case 6:
            return "Alsa";
        case 8:
            return "Xbox";
        case 9:
            return "PlayStation 2";
        case 11:
            return "GameCube";
        // Numbers without a name, such as 7 and 10, give an empty text, never null, so the result
        // can go straight into a %s.
        default:
            return "";
    }
}

bool CAudioManager::Init(int mixRate, int channels) {
    Log("Initial MusicMgr...");
    // Checked before FSOUND_Init, so a library that is too old is never started and started_ stays
    // false.
    if (FSOUND_GetVersion() < kMinVersion) {
        Log("MusicMgr version error.");
        return false;
    }
    if (!FSOUND_Init(mixRate, channels, 0)) {
        Logf("Internal init failed(%s).\n", ErrorText(FSOUND_GetError()));
        return false;
    }
    started_ = true;
    // Both lines are the game's log texts as they stand, their slips included ("urrentSoundDriver", the
    // full-width stop), so that a log reads as the game's does.
    Logf("urrentSoundDriver:%s。", FSOUND_GetDriverName(FSOUND_GetDriver()));
    Logf("CurrentOutputDriver:%s.", OutputName(FSOUND_GetOutput()));
    FSOUND_3D_SetDistanceFactor(2.0f);
    // The logged factors are literals, not values read back: change them together with the calls
    // above them.
    Logf("DistanceFactor:%.2f:1m", 2.0);
    FSOUND_3D_SetDopplerFactor(1.0f);
    Logf("DopplerFactor:%.2f", 1.0);
    FSOUND_3D_SetRolloffFactor(1.0f);
    Logf("RolloffFactor:%.2f。", 1.0);
    return true;
}

// Reads the whole file through the engine and opens a stream on the bytes. Returns 0 on every
// failure, and releases the engine file on each path once it has been opened.
platform::FSoundStream CAudioManager::OpenTrack(const std::string& path) {
    if (!g_pLTClient || path.empty()) return 0;
    engine::ILTStream* file = nullptr;
    if (g_pLTClient->OpenResourceFile(path.c_str(), &file) != engine::LT_OK || !file) return 0;
    std::uint32_t length = 0;
    if (file->GetLen(&length) != engine::LT_OK || length == 0) {
        file->Release();
        return 0;
    }
    std::vector<unsigned char> block;
    // The length comes from the file; a block too big to allocate counts as a track that cannot be
    // opened.
    try {
        block.resize(length);
    } catch (const std::bad_alloc&) {
        file->Release();
        return 0;
    }
    const bool read = file->Read(block.data(), length) == engine::LT_OK;
    file->Release();
    if (!read) return 0;
    const platform::FSoundStream stream =
        FSOUND_Stream_Open(block.data(), kTrackMode | platform::kFSoundLoadMemory, 0, length);
    // The stream plays out of this memory, so the block must live as long as the stream. Moving
    // the vector hands over its buffer without relocating the bytes, so the pointer given to the
    // library stays good.
    if (stream) blocks_[stream] = std::move(block);
    return stream;
}

// A handle that is not in blocks_ is ignored, so closing twice does nothing. The stream is closed
// before its block is erased because it may still be reading from it.
void CAudioManager::CloseStream(platform::FSoundStream stream) {
    auto it = blocks_.find(stream);
    if (it == blocks_.end()) return;
    FSOUND_Stream_Close(stream);
    blocks_.erase(it);
}

void CAudioManager::StopCurrent() {
    if (!stream_) return;
    FSOUND_Stream_Stop(stream_);
    CloseStream(stream_);
    stream_ = 0;
    channel_ = -1;
}

bool CAudioManager::AnyTrackExists() const {
    for (int i = 0; i < MusicTemplate::kTrackCount; ++i) {
        const std::string& track = record_.Track(i);
        if (track.empty()) continue;
        // With the error_code overload a file system error counts as "no such file" instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(platform::PathResolver::Instance().Resolve(track), ec)) return true;
    }
    return false;
}

void CAudioManager::PlayMusic(std::int32_t musicId) {
    StopCurrent();
    // Without this a pause left over from the previous music would run out and start a track of
    // the new record early.
    if (timer_) timer_->Stop();
    {
        std::lock_guard<std::mutex> lock(endsMutex_);
        ends_.clear(); // ends of streams closed here
    }
    const MusicTemplate* record =
        g_pDataTemplate ? g_pDataTemplate->GetMusicTemplate(musicId > 0 ? musicId : kDefaultMusicId) : nullptr;
    hasRecord_ = record != nullptr;
    if (!record) return;
    record_ = *record;
    // The pause is drawn once per PlayMusic, so every gap within this record has the same length.
    // Without a server object the minimum is used.
    const float pause = g_pLTServer ? g_pLTServer->RandomFloat(static_cast<float>(record_.minPause),
                                                               static_cast<float>(record_.maxPause))
                                    : static_cast<float>(record_.minPause);
    // Zero and negative pauses become 0, since converting a negative float to unsigned is
    // undefined; 1500.7 becomes 1500.
    pause_ = pause > 0.0f ? static_cast<std::uint32_t>(pause) : 0;
    // hasRecord_ is already set here, so CurrentMusic reports the id even when nothing plays. A
    // play mode other than the two below also starts nothing.
    if (!AnyTrackExists()) return;
    if (record_.playMode == kModeInOrder) {
        nextTrack_ = 0;
        PlayNextInOrder();
    } else if (record_.playMode == kModeRandom) {
        PlayRandom();
    }
}

void CAudioManager::PlayNextInOrder() {
    const int index = nextTrack_;
    // Advanced before the attempt, wrapping from the last index to 0, so the next call takes the
    // following track whether or not this one opened.
    nextTrack_ = (nextTrack_ + 1) % MusicTemplate::kTrackCount;
    PlayTrack(index, kModeInOrder);
}

void CAudioManager::PlayRandom() {
    PlayTrack(g_pLTServer ? g_pLTServer->RandomInt(0, 2) : 0, kModeRandom);
}

void CAudioManager::PlayTrack(int index, int mode) {
    if (!hasRecord_) return;
    const platform::FSoundStream stream = OpenTrack(record_.Track(index));
    if (!stream) {
        Log(ErrorText(FSOUND_GetError()));
        return;
    }
    // The mode travels in the choice of callback. It is set before playing starts, so even a very
    // short track cannot end unnoticed.
    FSOUND_Stream_SetEndCallback(stream, mode == kModeRandom ? &OnRandomEnd : &OnOrderEnd, nullptr);
    // -1 lets the library pick a free channel; as a result it means failure, and the stream just
    // opened must be closed again.
    const int channel = FSOUND_Stream_Play(-1, stream);
    if (channel == -1) {
        CloseStream(stream);
        return;
    }
    stream_ = stream;
    channel_ = channel;
    // Held until the next Update, which unpauses the channel and applies volume and mute in the
    // same pass.
    SetChannelPause(true);
}

bool CAudioManager::OnOrderEnd(platform::FSoundStream stream, void*) {
    Instance().QueueEnd(stream, kModeInOrder);
    return true;
}

bool CAudioManager::OnRandomEnd(platform::FSoundStream stream, void*) {
    Instance().QueueEnd(stream, kModeRandom);
    return true;
}

void CAudioManager::QueueEnd(platform::FSoundStream stream, int mode) {
    std::lock_guard<std::mutex> lock(endsMutex_);
    ends_.emplace_back(stream, mode);
}

void CAudioManager::TrackEnded(platform::FSoundStream stream, int mode) {
    // An end can wait in the queue while its stream is closed by other means; blocks_ tells
    // whether it is still open.
    if (stream && !blocks_.count(stream)) return; // closed already
    if (stream) {
        FSOUND_Stream_Stop(stream);
        CloseStream(stream);
    } else if (mode == kModeInOrder) {
        nextTrack_ = 0;
    }
    if (stream == stream_) {
        stream_ = 0;
        channel_ = -1;
    }
    // One timer serves all tracks. It is made at the first end and reused, hence the new period
    // each time.
    if (!timer_) {
        timer_ = std::make_unique<IntervalTimer>(MakeTimerCallback(this, &CAudioManager::OnNextTrackTimer), pause_);
        IntervalTimerList::Instance().Add(timer_.get());
    }
    timer_->SetPeriod(pause_);
    timerMode_ = mode;
    timer_->Start(true);
}

void CAudioManager::OnNextTrackTimer(IntervalTimer*) {
    if (timerMode_ == kModeRandom)
        PlayRandom();
    else
        PlayNextInOrder();
}

void CAudioManager::Update() {
    ++updates_;
    std::vector<std::pair<platform::FSoundStream, int>> ends;
    {
        std::lock_guard<std::mutex> lock(endsMutex_);
        // The swap keeps the lock short: TrackEnded then calls the library without holding the
        // mutex that the callbacks need.
        ends.swap(ends_);
    }
    for (const auto& [stream, mode] : ends) TrackEnded(stream, mode);

    if (channel_ == -1) return;
    SetChannelPause(false);
    // Maps 0..1 to 0..255, rounding down: 50 percent gives 127, and anything above 100 percent
    // gives 255.
    SetChannelVolume(static_cast<int>(std::clamp(volume_, 0.0f, 1.0f) * 255.0f));
    engine::IEngineWindow* window = GetMainWindow();
    // Background muting leaves muted_ alone, so the flag decides again as soon as the window is
    // back in front.
    if (window && !window->IsForeground())
        SetChannelMute(true);
    else
        SetChannelMute(muted_);
}

void CAudioManager::SetEnabled(bool on) {
    enabled_ = on;
    muted_ = !on;
}

void CAudioManager::OnActivate() {
    // While switched off, activation changes nothing, so music the player turned off stays muted
    // when the window returns.
    if (enabled_) muted_ = false;
}

void CAudioManager::OnDeactivate() {
    if (enabled_) muted_ = true;
}

void CAudioManager::Mute() {
    SetChannelMute(true);
}

// The format must hold exactly one %d, which receives the channel number.
void CAudioManager::ChannelFailed(const char* format) {
    Logf(format, channel_);
    Log(ErrorText(FSOUND_GetError()));
}

void CAudioManager::SetChannelPause(bool paused) {
    if (channel_ == -1) return;
    if (!FSOUND_SetPaused(channel_, paused))
        ChannelFailed("CAudioManager::SetChannelPause: 音频通道『%d』暂停模式设定失败。");
}

void CAudioManager::SetChannelVolume(int volume) {
    if (channel_ == -1) return;
    if (!FSOUND_SetVolume(channel_, volume))
        ChannelFailed("CAudioManager::SetChannelVolume: 音频通道『%d』音量设定失败。");
}

void CAudioManager::SetChannelMute(bool mute) {
    if (channel_ == -1) return; // no music: nothing to mute
    if (!FSOUND_SetMute(channel_, mute))
        ChannelFailed("CAudioManager::SetChannelMute: 音频通道『%d』静音模式设定失败。");
}

// The order matters: the timer leaves the list before it is freed, the streams close while the
// library still runs, and the queue is emptied last so that ends raised by the closing are dropped
// too.
void CAudioManager::Term() {
    if (timer_) {
        IntervalTimerList::Instance().Remove(timer_.get());
        timer_.reset();
    }
    while (!blocks_.empty()) CloseStream(blocks_.begin()->first);
    stream_ = 0;
    channel_ = -1;
    hasRecord_ = false;
    {
        std::lock_guard<std::mutex> lock(endsMutex_);
        ends_.clear();
    }
    FSOUND_Close();
    started_ = false;
    Log("MusicMgr Term.");
}
